#include "common/console.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace zentar {
namespace {

// Runs `print` in a child whose standard output and error are `to`, as another program
// would see the console; returns the child.
template <typename Print>
pid_t StartPrinting(int to, Print print) {
  std::fflush(stdout);  // or the child would send this process's pending text too
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(to, STDOUT_FILENO);
    ::dup2(to, STDERR_FILENO);
    const int status = print();
    std::fflush(stdout);
    ::_exit(status);
  }
  return child;
}

int ExitStatus(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Console, ShortAndLongTextKeepTheirOrderAgainstStandardError) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string longLine(100000, 'x');  // more than the library's buffer holds
  const pid_t child = StartPrinting(ends[1], [&] {
    PrintLine("PASS 1");
    PrintText("ab");
    PrintLine(longLine);
    PrintJoinedLine({"c", "d"});
    FlushConsole();
    std::fputs("note\n", stderr);
    PrintMessageBlock({"end"});
    return 0;
  });
  ::close(ends[1]);
  const std::string expected = "PASS 1\r\nab" + longLine + "\r\ncd\r\nnote\n\r\nend\r\n";
  const std::string seen = test_support::ReadUntil(ends[0], expected, 5);
  ::close(ends[0]);
  EXPECT_EQ(ExitStatus(child), 0);
  EXPECT_EQ(seen, expected);
}

// A terminal takes each line as it ends: nothing waits in a buffer for the run to go on.
TEST(Console, ATerminalSeesEachLineAsItEnds) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
    GTEST_SKIP() << "no pseudo-terminal here";
  const std::string name = ::ptsname(master);
  const int terminal = ::open(name.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = StartPrinting(terminal, [&] {
    // A stream of its own, set up for the terminal as that of a program started there.
    if (std::freopen(name.c_str(), "w", stdout) == nullptr) return 5;
    PrintLine("first");
    PrintLine("second");
    // There is no room to fill in place while the lines go out one by one.
    const int status = ConsoleRoom(1) == nullptr ? 0 : 3;
    char byte = 0;
    if (::read(go[0], &byte, 1) != 1) return 4;
    return status;
  });
  ::close(terminal);
  const std::string seen = test_support::ReadUntil(master, "second", 5);
  EXPECT_NE(seen.find("first"), std::string::npos) << seen;
  EXPECT_NE(seen.find("second"), std::string::npos) << seen;
  EXPECT_EQ(::write(go[1], "g", 1), 1);
  EXPECT_EQ(ExitStatus(child), 0);
  ::close(go[0]);
  ::close(go[1]);
  ::close(master);
}

}  // namespace
}  // namespace zentar
