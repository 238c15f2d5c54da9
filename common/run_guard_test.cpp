#include "common/run_guard.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/test_support.h"

namespace zentar {

namespace {

namespace fs = std::filesystem;

// Whether `action`, run in a child process, ends within five seconds.
bool EndsInChild(const std::function<void()>& action) {
  const pid_t child = ::fork();
  if (child == 0) {
    action();
    ::_exit(0);
  }
  int status = 0;
  for (int waited = 0; waited < 5000; waited += 10) {
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return false;
}

// `zentar ../src/demo` run in src names its one folder twice; a second lock of it would
// wait for the first, held by the same run, for ever.
TEST(RunGuard, TheSameFolderUnderTwoNamesIsLockedOnce) {
  test_support::TempDir dir;
  fs::create_directory(dir / "sub");
  const std::string folder = dir.path().string();
  EXPECT_TRUE(EndsInChild([&] { const RunGuard guard({folder, folder + "/sub/.."}, "run"); }));
}

TEST(RunGuard, RemovesTheStaleTemporariesOfEveryFolderItLocks) {
  test_support::TempDir one;
  test_support::TempDir other;
  for (const auto* dir : {&one, &other}) test_support::WriteFile(*dir / ".zentar-partial.1.9", "");
  {
    const RunGuard guard({one.path().string(), (one / "missing").string(), other.path().string()},
                         "run");
  }
  EXPECT_FALSE(fs::exists(one / ".zentar-partial.1.9"));
  EXPECT_FALSE(fs::exists(other / ".zentar-partial.1.9"));
}

}  // namespace

}  // namespace zentar
