// Replacing an earlier file: its permissions stay, and where a rename cannot put the new
// file in place (a file mounted on its own, a folder the user may not write) the file is
// written in place instead; a failing last step leaves no temporary.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "common/failure.h"
#include "common/temporary_files.h"
#include "common/text_writer.h"
#include "tests/support/test_support.h"

namespace zentar {

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr int kRefused = 5;  // the child could not set up what the test needs

std::vector<std::string> TemporariesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (IsTemporaryName(entry.path().filename().string()))
      names.push_back(entry.path().filename().string());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct ChildEnd {
  int status = -1;     // the exit status, -1 when a signal ended it
  std::string errors;  // what it wrote on stderr
};

// Runs `action` in a child process and returns how it ended.
ChildEnd InChild(const std::function<int()>& action) {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[0]);
    int status = 1;
    try {
      status = action();
    } catch (const Failure& failed) {
      status = 100 + failed.number % 100;
    }
    std::fflush(stderr);
    ::_exit(status);
  }
  ::close(ends[1]);
  ChildEnd end;
  char chunk[256];
  for (ssize_t count; (count = ::read(ends[0], chunk, sizeof chunk)) > 0;)
    end.errors.append(chunk, count);
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return end;
}

void WriteNewText(const fs::path& path) {
  TextWriter writer(path.string());
  writer.WriteLine("new");
  writer.Close();
}

TEST(ReplacingAFile, KeepsTheEarlierFilesPermissions) {
  for (const mode_t mode : {0640, 0600, 0664, 0700, 0604}) {
    test_support::TempDir dir;
    test_support::WriteFile(dir / "out.txt", "earlier\r\n");
    ::chmod((dir / "out.txt").c_str(), mode);
    WriteNewText(dir / "out.txt");
    EXPECT_EQ(test_support::ReadFile(dir / "out.txt"), "new\r\n");
    EXPECT_EQ(ModeOf(dir / "out.txt"), mode) << std::oct << mode;
  }
}

// A file mounted on its own (a container's `-v cfg:/w/scanload.cnf`) cannot be renamed
// over: EBUSY. It is written into instead, and the temporary goes.
TEST(ReplacingAFile, AFileMountedOnItsOwnIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs as root only: it mounts a file";
  test_support::TempDir dir;
  fs::create_directory(dir / "work");
  test_support::WriteFile(dir / "mounted.cnf", "earlier\r\n");
  test_support::WriteFile(dir / "work/scanload.cnf", "");
  const ChildEnd end = InChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount((dir / "mounted.cnf").c_str(), (dir / "work/scanload.cnf").c_str(), nullptr,
                MS_BIND, nullptr) != 0)
      return kRefused;
    WriteNewText(dir / "work/scanload.cnf");
    return 0;
  });
  if (end.status == kRefused) GTEST_SKIP() << "a private mount namespace was refused here";
  EXPECT_EQ(end.status, 0) << end.errors;
  EXPECT_EQ(test_support::ReadFile(dir / "mounted.cnf"), "new\r\n");
  EXPECT_NE(end.errors.find("scanload.cnf is written in place"), std::string::npos) << end.errors;
  EXPECT_EQ(TemporariesIn(dir / "work"), std::vector<std::string>{});
}

// A writable file in a folder its user may not write: no temporary can be made beside it.
TEST(ReplacingAFile, AWritableFileInAFolderThatMayNotBeWrittenIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs as root only, to write as another user";
  test_support::TempDir dir;
  fs::permissions(dir.path(), fs::perms(0755));
  test_support::WriteFile(dir / "prog.svf", "earlier\r\n");
  ::chmod((dir / "prog.svf").c_str(), 0666);
  const ChildEnd end = InChild([&] {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return kRefused;
    WriteNewText(dir / "prog.svf");
    return 0;
  });
  ASSERT_NE(end.status, kRefused);
  EXPECT_EQ(end.status, 0) << end.errors;
  EXPECT_EQ(test_support::ReadFile(dir / "prog.svf"), "new\r\n");
  EXPECT_EQ(ModeOf(dir / "prog.svf"), 0666u);
  EXPECT_NE(end.errors.find("prog.svf is written in place"), std::string::npos) << end.errors;
  EXPECT_EQ(TemporariesIn(dir.path()), std::vector<std::string>{});
}

// The name became a folder while the file was written: the rename fails at the end, the
// failure is the writer's, and the temporary is gone.
TEST(ReplacingAFile, AFailingLastStepLeavesNoTemporary) {
  for (const Unfinished unfinished : {Unfinished::Removed, Unfinished::KeptIfEmpty}) {
    test_support::TempDir dir;
    test_support::WriteFile(dir / "out.txt", "earlier\r\n");
    int failureNumber = 0;
    try {
      TextWriter writer((dir / "out.txt").string(), unfinished);
      writer.WriteLine("new");
      fs::remove(dir / "out.txt");
      fs::create_directory(dir / "out.txt");
      writer.Close();
    } catch (const Failure& failed) {
      failureNumber = failed.number;
    }
    EXPECT_EQ(failureNumber, failure::kAccessError);
    EXPECT_TRUE(fs::is_directory(dir / "out.txt"));
    EXPECT_EQ(TemporariesIn(dir.path()), std::vector<std::string>{});
  }
}

}  // namespace

}  // namespace zentar
