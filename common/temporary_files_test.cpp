#include "common/temporary_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(RemoveStaleTemporaries, RemovesOnlyOurPatternOfRunsThatHaveEnded) {
  test_support::TempDir dir;
  const std::string ended = ".zentar-partial." + std::to_string(EndedPid()) + ".1";
  const std::string living = ".zentar-partial." + std::to_string(::getppid()) + ".1";
  const std::string ours = ".zentar-partial." + std::to_string(::getpid()) + ".1";
  const std::vector<std::string> kept = {living, ours, ".zentar-partial.1x.1", "demo.hex",
                                         "zentar-partial.99999999.1"};
  test_support::WriteFile(dir / ended, "partial");
  for (const std::string& name : kept) test_support::WriteFile(dir / name, "kept");
  RemoveStaleTemporaries(dir.path().string());
  EXPECT_FALSE(fs::exists(dir / ended));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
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
