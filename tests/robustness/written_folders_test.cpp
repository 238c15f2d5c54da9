// The folders a run writes into: each is locked while the run writes there, in one order
// for all runs, and the stale temporaries in each are removed under its lock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "common/folder_lock.h"
#include "tests/robustness/program_runs.h"
#include "tests/support/running_program.h"

namespace zentar::robustness {

namespace {

// A working folder `work` with the chain's inputs beside a folder `out` that receives
// the outputs (and holds zentar's source).
class BesideOut {
 public:
  explicit BesideOut(const Files& inputs) {
    fs::create_directory(work_);
    fs::create_directory(out_);
    WriteFiles(work_, inputs);
    test_support::WriteFile(out_ / "demo.zas", inputs.at("demo.zas"));
  }
  const fs::path& work() const { return work_; }
  const fs::path& out() const { return out_; }

 private:
  test_support::TempDir root_;
  fs::path work_ = root_ / "work";
  fs::path out_ = root_ / "out";
};

// The pid of a process that has ended and been reaped.
pid_t EndedPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Without the lock of `out`, `zentar ../out/demo` run in one folder and `zentar demo`
// run in `out` would write the same files at once.
TEST(WrittenFolders, ARunWaitsWhileTheFolderItsOutputGoesToIsLocked) {
  const Files inputs = ChainInputs();
  for (const ProgramRun& run : RunsWritingInto("../out")) {
    SCOPED_TRACE(run.program);
    const BesideOut folders(inputs);
    std::optional<FolderLock> other;
    other.emplace(folders.out().string(), "other");
    ASSERT_TRUE(other->held());
    test_support::RunningProgram program(test_support::ProgramPath(run.program), run.arguments,
                                         folders.work());
    if (!run.typed.empty()) program.Type(run.typed);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(fs::exists(folders.work() / run.output)) << "written while another run writes";
    other.reset();
    EXPECT_EQ(program.Wait(), 0) << program.output();
    EXPECT_TRUE(fs::exists(folders.work() / run.output));
  }
}

// A run killed outright elsewhere, or in another PID namespace as its pid 1 (pid 1 is
// alive here, but not that run), left temporaries where it wrote.
TEST(WrittenFolders, StaleTemporariesGoFromTheFolderARunWritesInto) {
  const Files inputs = ChainInputs();
  const std::vector<std::string> stale = {".zentar-partial." + std::to_string(EndedPid()) + ".1",
                                          ".zentar-partial.1.7"};
  for (const ProgramRun& run : RunsWritingInto("../out")) {
    SCOPED_TRACE(run.program);
    const BesideOut folders(inputs);
    for (const std::string& name : stale) test_support::WriteFile(folders.out() / name, "stale");
    const auto result = test_support::Run(test_support::ProgramPath(run.program), run.arguments,
                                          folders.work(), run.typed);
    EXPECT_EQ(result.exitStatus, 0) << result.output << result.errors;
    EXPECT_EQ(TemporariesIn(folders.out()), std::vector<std::string>{});
  }
}

// Runs in `a` that write into `b` and runs in `b` that write into `a`, all at once: each
// needs both folders, so taking them in different orders could leave two runs waiting
// for each other for ever.
TEST(WrittenFolders, RunsWritingIntoEachOthersFoldersNeverWaitForEachOther) {
  test_support::TempDir root;
  Files inputs = Templates();
  inputs["demo.zas"] = DemoVariant(1);
  for (const char* name : {"a", "b"}) {
    fs::create_directory(root / name);
    WriteFiles(root / name, inputs);
  }
  // A run that waits for ever is ended, so that none outlives the test.
  const std::string zentar =
      "timeout -s KILL 30 " + ShellQuoted(test_support::ProgramPath("zentar"));
  std::string script;
  for (int run = 0; run < 3; ++run)
    script += "(cd a && " + zentar + " ../b/demo >/dev/null 2>&1 || echo failed) &\n(cd b && " +
              zentar + " ../a/demo >/dev/null 2>&1 || echo failed) &\n";
  script += "wait\n";
  for (int round = 0; round < 10; ++round) {
    const auto result = Shell(script, root.path(), 60);
    ASSERT_EQ(result.output, "") << "round " << round << ": runs failed or waited for each other";
  }
}

// A user who may write into a folder but not read it (mode 0733) cannot lock the folder
// itself; several runs at once there still get their solo outputs.
TEST(WrittenFolders, RunsInAFolderThatMayBeWrittenButNotReadAreKeptApart) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs as root only, to run the programs as another user";
  REQUIRE_TOOL("setpriv");
  Files inputs = Templates();
  std::vector<Files> solos;
  const std::string zentar = ShellQuoted(test_support::ProgramPath("zentar"));
  for (int index = 0; index < 4; ++index) {
    const std::string name = "prog" + std::to_string(index);
    inputs[name + ".zas"] = DemoVariant(index + 1);
    test_support::TempDir alone;
    WriteFiles(alone.path(), inputs);
    EXPECT_EQ(Shell(zentar + " " + name, alone.path()).exitStatus, 0);
    Files own;
    for (const auto& [file, bytes] : FilesIn(alone.path()))
      if (file.starts_with(name + ".") && file != name + ".zas") own[file] = bytes;
    solos.push_back(own);
  }
  test_support::TempDir root;
  fs::permissions(root.path(), fs::perms(0755));
  const fs::path shared = root / "shared";
  fs::create_directory(shared);
  WriteFiles(shared, inputs);
  fs::permissions(shared, fs::perms(0733));
  std::string script;
  for (int index = 0; index < 4; ++index)
    script += "(setpriv --reuid=65534 --regid=65534 --clear-groups " + zentar + " prog" +
              std::to_string(index) + " >/dev/null 2>&1 || echo failed) &\n";
  script += "wait\n";
  for (int round = 0; round < 10; ++round) {
    const auto result = Shell(script, shared);
    EXPECT_EQ(result.output, "") << "round " << round;
    const Files left = FilesIn(shared);
    for (const Files& solo : solos)
      for (const auto& [file, bytes] : solo) {
        const auto found = left.find(file);
        EXPECT_TRUE(found != left.end() && found->second == bytes)
            << "round " << round << ": " << file << " is not the file of its run alone";
      }
    if (testing::Test::HasFailure()) return;
  }
}

}  // namespace

}  // namespace zentar::robustness
