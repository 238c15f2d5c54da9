#include "common/folder_lock.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/support/test_support.h"

namespace zentar {

namespace {

// A second run, in a child process, that takes the lock of `folder` and ends; what it
// says on stderr comes back through a pipe.
class SecondRun {
 public:
  // `user` is the uid the child runs as; -1 keeps the test's own.
  explicit SecondRun(const std::string& folder, uid_t user = static_cast<uid_t>(-1)) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("pipe");
    child_ = ::fork();
    if (child_ == 0) {
      ::dup2(ends[1], STDERR_FILENO);
      // A lock belongs to the open folder, which the child shares until it closes it.
      for (int descriptor = STDERR_FILENO + 1; descriptor < 1024; ++descriptor) ::close(descriptor);
      if (user != static_cast<uid_t>(-1) && (::setgid(user) != 0 || ::setuid(user) != 0))
        ::_exit(4);
      FolderLock lock(folder, "second");
      ::_exit(lock.held() ? 0 : 3);
    }
    ::close(ends[1]);
    errors_ = ends[0];
  }
  ~SecondRun() {
    if (child_ > 0) ::kill(child_, SIGKILL), Wait();
    ::close(errors_);
  }
  // Whether the child has ended within `milliseconds`.
  bool EndsWithin(int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 10) {
      if (::waitpid(child_, &status_, WNOHANG) == child_) {
        child_ = -1;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  int Wait() {
    if (child_ > 0) ::waitpid(child_, &status_, 0);
    child_ = -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
  // Everything it wrote on stderr; call after it ended.
  std::string Errors() {
    std::string text;
    char chunk[256];
    for (ssize_t count; (count = ::read(errors_, chunk, sizeof chunk)) > 0;)
      text.append(chunk, count);
    return text;
  }

 private:
  pid_t child_ = -1;
  int errors_ = -1;
  int status_ = 0;
};

TEST(FolderLock, ASecondRunInTheFolderSaysOnceThatItWaitsThenGoesOn) {
  test_support::TempDir dir;
  std::optional<FolderLock> first;
  first.emplace(dir.path().string(), "first");
  ASSERT_TRUE(first->held());
  SecondRun second(dir.path().string());
  EXPECT_FALSE(second.EndsWithin(300));
  first.reset();
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_EQ(second.Errors(), "second: waiting for another run in this folder to finish\r\n");
}

TEST(FolderLock, RunsInDifferentFoldersDoNotWait) {
  test_support::TempDir one;
  test_support::TempDir other;
  FolderLock first(one.path().string(), "first");
  SecondRun second(other.path().string());
  EXPECT_TRUE(second.EndsWithin(5000));
  EXPECT_EQ(second.Errors(), "");
}

TEST(FolderLock, AFolderThatCannotBeOpenedGoesOnUnlocked) {
  test_support::TempDir dir;
  FolderLock lock((dir / "missing").string(), "run");
  EXPECT_FALSE(lock.held());
}

constexpr uid_t kNobody = 65534;

// A folder of `mode` that a user other than its owner may use as the mode says.
class SharedFolder {
 public:
  explicit SharedFolder(mode_t mode) {
    std::filesystem::permissions(dir_.path(), std::filesystem::perms(0755));
    std::filesystem::create_directory(path_);
    std::filesystem::permissions(path_, std::filesystem::perms(mode));
  }
  std::string path() const { return path_.string(); }

 private:
  test_support::TempDir dir_;
  std::filesystem::path path_ = dir_ / "shared";
};

#define SKIP_UNLESS_ROOT()                                                                       \
  do {                                                                                           \
    if (::geteuid() != 0) GTEST_SKIP() << "runs as root only, to take the lock as another user"; \
  } while (false)

// Opening a folder that may not be read fails, so such a folder is locked through a
// lock file in it, which a run that can read the folder takes as well.
TEST(FolderLock, AFolderThatMayBeWrittenButNotReadIsLockedByALockFile) {
  SKIP_UNLESS_ROOT();
  const SharedFolder shared(0733);
  {
    SecondRun first(shared.path(), kNobody);
    EXPECT_EQ(first.Wait(), 0) << "not locked";
    EXPECT_EQ(first.Errors(), "");
  }
  std::optional<FolderLock> owner;
  owner.emplace(shared.path(), "owner");
  ASSERT_TRUE(owner->held());
  SecondRun other(shared.path(), kNobody);
  EXPECT_FALSE(other.EndsWithin(300));
  owner.reset();
  EXPECT_EQ(other.Wait(), 0);
  EXPECT_EQ(other.Errors(), "second: waiting for another run in this folder to finish\r\n");
}

TEST(FolderLock, AFolderThatCanBeNeitherReadNorGivenALockFileSaysItIsNotLocked) {
  SKIP_UNLESS_ROOT();
  const SharedFolder shared(0711);
  SecondRun run(shared.path(), kNobody);
  EXPECT_EQ(run.Wait(), 3);
  EXPECT_EQ(run.Errors(), "second: warning: cannot lock the folder " + shared.path() +
                              "; runs there at the same time are not kept apart\r\n");
}

}  // namespace

}  // namespace zentar
