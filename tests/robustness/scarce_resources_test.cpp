// Whole zentar runs with too few file descriptors or too few free inodes, at every count
// from where nothing can be written to where the run gets through: each failing run ends
// with status 1 and leaves only whole files; no memory image stays empty under its name,
// where scanload would take it for a program that loads nothing.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>

#include "tests/robustness/run_checks.h"

namespace zentar::robustness {

namespace {

constexpr int kMostTried = 64;

Files ProgramInputs() {
  Files inputs = Templates();
  inputs["prog.zas"] = "start: LOAD s0, 01\r\nJUMP start\r\n";
  return inputs;
}

// Worked out by hand: LOAD s0, 01 is 00001 (1), JUMP 000 is 34000 (212992), and the
// other 1022 cells hold 00000.
Files MemoryImages() {
  std::string hex = "00001\r\n34000\r\n", dec = " 1 \r\n 212992 \r\n";
  for (int cell = 2; cell < 1024; ++cell) {
    hex += "00000\r\n";
    dec += " 0 \r\n";
  }
  return {{"prog.hex", hex}, {"prog.dec", dec}, {"prog.mem", "@00000000\r\n" + hex}};
}

std::string Zentar() { return test_support::ProgramPath("zentar"); }

Files CompleteRunOfProgram(const Files& inputs) {
  Files complete = CompleteRun(inputs, ShellQuoted(Zentar()) + " prog");
  for (const auto& [name, bytes] : MemoryImages())
    EXPECT_TRUE(complete[name] == bytes) << name << " of the complete run";
  return complete;
}

// True when the run got through; then it must have left what the complete run left.
bool CheckRun(const test_support::RunResult& run, const fs::path& folder, const Files& inputs,
              const Files& complete, const std::string& when) {
  const Files left = FilesIn(folder);
  ExpectOnlyWholeFiles(left, inputs, complete, when);
  if (run.exitStatus == 0) {
    EXPECT_TRUE(left == complete) << when << ": not the complete run's files";
    return true;
  }
  EXPECT_EQ(run.exitStatus, 1) << when << "\n" << run.output;
  return false;
}

TEST(ScarceResources, TooFewDescriptorsLeaveOnlyWholeFiles) {
  const Files inputs = ProgramInputs();
  const Files complete = CompleteRunOfProgram(inputs);
  for (rlim_t limit = 3; limit <= kMostTried; ++limit) {
    test_support::TempDir folder;
    WriteFiles(folder.path(), inputs);
    const auto run = test_support::RunPrepared(
        [limit] {
          const rlimit value{limit, limit};
          if (::setrlimit(RLIMIT_NOFILE, &value) != 0) ::_exit(126);
        },
        Zentar(), {"prog"}, folder.path());
    if (run.exitStatus == 127 && run.output.empty()) continue;  // too few for the loader
    if (CheckRun(run, folder.path(), inputs, complete, std::to_string(limit) + " descriptors"))
      return;
    if (HasFailure()) return;
  }
  ADD_FAILURE() << "zentar did not get through with " << kMostTried << " descriptors";
}

// A tmpfs with room for `inodes` files and folders (its root among them) at `folder`, in
// the test's own mount namespace; unmounted again when the object goes.
class SmallFileSystem {
 public:
  SmallFileSystem(const fs::path& folder, int inodes) : folder_(folder) {
    const std::string options = "size=16m,nr_inodes=" + std::to_string(inodes);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    error_ = errno;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }
  int error() const { return error_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
  int error_ = 0;
};

// Mounts made from here on stay in this process and the programs it starts.
int EnterOwnMountNamespace() {
  if (::unshare(CLONE_NEWNS) != 0) return errno;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
  return 0;
}

TEST(ScarceResources, TooFewInodesLeaveOnlyWholeFiles) {
  if (const int refused = EnterOwnMountNamespace())
    GTEST_SKIP() << "mounting is refused here (" << std::strerror(refused)
                 << "); as root with CAP_SYS_ADMIN this test runs out of inodes on a tmpfs";
  const Files inputs = ProgramInputs();
  const Files complete = CompleteRunOfProgram(inputs);
  const int forInputs = static_cast<int>(inputs.size()) + 1;  // and the root folder
  for (int spare = 0; spare <= kMostTried; ++spare) {
    test_support::TempDir folder;
    const SmallFileSystem small(folder.path(), forInputs + spare);
    if (!small.mounted())
      GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(small.error()) << ")";
    WriteFiles(folder.path(), inputs);
    const auto run = test_support::Run(Zentar(), {"prog"}, folder.path());
    if (CheckRun(run, folder.path(), inputs, complete, std::to_string(spare) + " free inodes"))
      return;
    if (HasFailure()) return;
  }
  ADD_FAILURE() << "zentar did not get through with " << kMostTried << " free inodes";
}

}  // namespace

}  // namespace zentar::robustness
