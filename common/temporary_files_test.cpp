#include "common/temporary_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "common/text_writer.h"
#include "tests/support/test_support.h"

namespace zentar {

namespace {

namespace fs = std::filesystem;

// The pid of a process that has ended and been reaped.
pid_t EndedPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(TemporaryName, IsBesideThePathAndKnownByItsPattern) {
  const std::string own = NewTemporaryName("out/file.txt");
  EXPECT_TRUE(own.starts_with("out/.zentar-partial." + std::to_string(::getpid()) + "."));
  EXPECT_NE(NewTemporaryName("file.txt"), NewTemporaryName("file.txt"));
  EXPECT_TRUE(IsTemporaryName(NewTemporaryName("file.txt")));

  const struct {
    const char* name;
    bool matches;
  } cases[] = {
      {".zentar-partial.12.3", true},   {".zentar-partial.12.", false},
      {".zentar-partial..3", false},    {".zentar-partial.12.3x", false},
      {"zentar-partial.12.3", false},   {".zentar-partial.12", false},
      {".zentar-partial.1.2.3", false}, {"demo.hex", false},
  };
  for (const auto& test : cases) EXPECT_EQ(IsTemporaryName(test.name), test.matches) << test.name;
}

// A temporary is live while its writer holds it open: the pid in its name decides
// nothing where the lock can, since a pid may be alive in one PID namespace and belong to
// a run killed long ago in another (pid 1 of a container, say).
TEST(RemoveStaleTemporaries, RemovesOnlyOurPatternOfTemporariesThatNoRunWrites) {
  test_support::TempDir dir;
  TextWriter writing((dir / "out.txt").string());
  writing.WriteLine("a run in progress");
  const std::vector<std::string> stale = {
      ".zentar-partial." + std::to_string(EndedPid()) + ".1",
      ".zentar-partial.1.3",  // pid 1 is alive here, but not the run that left this
      ".zentar-partial." + std::to_string(::getpid()) + ".999999",
      ".zentar-partial." + std::to_string(::getppid()) + ".1"};
  const std::vector<std::string> kept = {".zentar-partial.1x.1", "demo.hex",
                                         "zentar-partial.99999999.1"};
  for (const std::string& name : stale) test_support::WriteFile(dir / name, "partial");
  for (const std::string& name : kept) test_support::WriteFile(dir / name, "kept");
  RemoveStaleTemporaries(dir.path().string());
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  std::size_t live = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    live += IsTemporaryName(entry.path().filename().string());
  EXPECT_EQ(live, 1u) << "the temporary being written was removed";
  writing.Close();
  EXPECT_EQ(test_support::ReadFile(dir / "out.txt"), "a run in progress\r\n");
}

// An earlier process with this pid (pid 1 of an earlier container) may have left the
// very names this one would take next.
TEST(CreateTemporary, PassesOverNamesAnEarlierProcessWithThisPidLeft) {
  test_support::TempDir dir;
  const std::string path = (dir / "out.txt").string();
  const std::string prefix = ".zentar-partial." + std::to_string(::getpid()) + ".";
  const std::string last = NewTemporaryName(path);
  const unsigned long next = std::stoul(last.substr(last.find_last_of('.') + 1)) + 1;
  std::vector<std::string> leftovers;
  for (unsigned long count = next; count < next + 20; ++count) {
    leftovers.push_back(prefix + std::to_string(count));
    test_support::WriteFile(dir / leftovers.back(), "left by an earlier process");
  }
  const CreatedTemporary created = CreateTemporary(path);
  ASSERT_GE(created.descriptor, 0);
  EXPECT_EQ(
      std::count(leftovers.begin(), leftovers.end(), fs::path(created.name).filename().string()),
      0);
  for (const std::string& name : leftovers)
    EXPECT_EQ(test_support::ReadFile(dir / name), "left by an earlier process") << name;
  ::close(created.descriptor);
  ForgetTemporary(created.slot);
}

TEST(RemoveTemporariesOnInterrupt, EachSignalRemovesTheLiveTemporariesAndEndsTheRun) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    test_support::TempDir dir;
    test_support::WriteFile(dir / "a.txt", "earlier");
    const pid_t child = ::fork();
    if (child == 0) {
      RemoveTemporariesOnInterrupt();
      TextWriter first((dir / "a.txt").string());
      TextWriter second((dir / "b.txt").string());
      first.WriteLine(std::string(100'000, 'x'));
      ::raise(signalNumber);
      ::_exit(0);  // not reached: the signal ends the child
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"a.txt"}) << signalNumber;
    EXPECT_EQ(test_support::ReadFile(dir / "a.txt"), "earlier");
  }
}

TEST(RemoveTemporariesOnInterrupt, ASignalIgnoredAtTheStartStaysIgnored) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGHUP, SIG_IGN);
    RemoveTemporariesOnInterrupt();
    ::raise(SIGHUP);
    ::_exit(7);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
}

}  // namespace

}  // namespace zentar
