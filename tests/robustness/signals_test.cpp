// Signals that come from outside the run: a console closed under it (SIGPIPE), and a
// run that is the first process of a PID namespace, as in a container.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "tests/robustness/program_runs.h"

namespace zentar::robustness {

namespace {

using Clock = std::chrono::steady_clock;

// In the child: standard output is a pipe that nobody reads any more, and SIGPIPE has
// its default action whatever the test process did with it.
void CloseTheConsole() {
  std::signal(SIGPIPE, SIG_DFL);
  int ends[2];
  if (::pipe(ends) != 0) ::_exit(126);
  ::close(ends[0]);
  ::dup2(ends[1], STDOUT_FILENO);
  ::close(ends[1]);
}

// `zentar prog | head -3`: the console lines are lost, the run is not.
TEST(ClosedConsole, TheRunGoesOnAndWritesItsFile) {
  const Files inputs = ChainInputs();
  // Not memloc: NRT prints to the same console, so a closed one ends NRT, which fails the
  // run. Not zendis: it is a filter, and a closed output ends it as it ends any filter.
  std::vector<ProgramRun> runs;
  for (const ProgramRun& run : RunsWritingInto("."))
    if (run.program == "zentar" || run.program == "scanload") runs.push_back(run);
  runs.push_back({"chainprep", {}, "3 2 1 8 6 5\n", "scanload.cnf"});
  for (const ProgramRun& run : runs) {
    SCOPED_TRACE(run.program);
    const std::string program = test_support::ProgramPath(run.program);
    test_support::TempDir alone;
    WriteFiles(alone.path(), inputs);
    ASSERT_EQ(test_support::Run(program, run.arguments, alone.path(), run.typed).exitStatus, 0);
    test_support::TempDir closed;
    WriteFiles(closed.path(), inputs);
    const auto result = test_support::RunPrepared(CloseTheConsole, program, run.arguments,
                                                  closed.path(), run.typed);
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    ASSERT_TRUE(fs::exists(closed / run.output)) << "no " << run.output;
    EXPECT_TRUE(test_support::ReadFile(closed / run.output) ==
                test_support::ReadFile(alone / run.output))
        << run.output << " differs from the one of a run with its console";
    EXPECT_EQ(TemporariesIn(closed.path()), std::vector<std::string>{});
  }
}

// Whether this machine lets the test start a program in a new PID namespace.
bool PidNamespacesWork() {
  test_support::TempDir folder;
  return Shell("unshare --pid --fork true", folder.path()).exitStatus == 0;
}

#define SKIP_WITHOUT_PID_NAMESPACES()                                                             \
  do {                                                                                            \
    if (!PidNamespacesWork())                                                                     \
      GTEST_SKIP() << "unshare --pid --fork is refused here (it needs root or a user namespace)"; \
  } while (false)

// Killed outright, a run that was pid 1 leaves ".zentar-partial.1.N"; the next pid 1
// in the folder must neither take them for its own nor trip over their names.
TEST(PidNamespaces, ARunAsPid1GoesOnWhereAnEarlierPid1LeftTemporaries) {
  SKIP_WITHOUT_PID_NAMESPACES();
  test_support::TempDir folder;
  Files inputs = Templates();
  inputs["demo.zas"] = test_support::ReadFile(test_support::SourceRoot() / "examples/demo.zas");
  WriteFiles(folder.path(), inputs);
  for (int count = 1; count <= 40; ++count)
    test_support::WriteFile(folder / (".zentar-partial.1." + std::to_string(count)), "left");
  const auto result =
      Shell("unshare --pid --fork " + ShellQuoted(test_support::ProgramPath("zentar")) + " demo",
            folder.path());
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  EXPECT_NE(result.output.find("\r\nZENTAR successful.\r\n"), std::string::npos) << result.output;
  EXPECT_EQ(TemporariesIn(folder.path()), std::vector<std::string>{});
}

// A program of 1000 statements with long comments, so that the run takes a while.
std::string LongProgram() {
  std::string source;
  const std::string comment(1500, 'c');
  for (int line = 0; line < 1000; ++line)
    source += "next" + std::to_string(line) + ": LOAD s0, 01 ;" + comment + "\n";
  return source;
}

// The first child of `parent`, once it has one; -1 when none comes within 10 s.
pid_t FirstChildOf(pid_t parent) {
  const std::string children =
      "/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children";
  for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
    std::ifstream list(children);
    pid_t child = -1;
    if (list >> child) return child;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return -1;
}

// The kernel gives pid 1 of a namespace no signal whose action is the default, so a
// handler that raises the signal again would leave the run going.
TEST(PidNamespaces, SigtermEndsARunAsPid1WithTheSignalsStatus) {
  SKIP_WITHOUT_PID_NAMESPACES();
  test_support::TempDir folder;
  Files inputs = Templates();
  inputs["long.zas"] = LongProgram();
  WriteFiles(folder.path(), inputs);
  const std::string zentar = test_support::ProgramPath("zentar");
  const pid_t unshare = ::fork();
  if (unshare == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    for (int descriptor = 0; descriptor <= 2; ++descriptor) ::dup2(null, descriptor);
    ::setenv("SOURCE_DATE_EPOCH", "1709820239", 1);
    if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
    ::execlp("unshare", "unshare", "--pid", "--fork", zentar.c_str(), "long",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const pid_t run = FirstChildOf(unshare);
  ASSERT_GT(run, 0) << "unshare started no program";
  bool writing = false;
  for (const auto end = Clock::now() + std::chrono::seconds(20); !writing && Clock::now() < end;)
    writing = !TemporariesIn(folder.path()).empty();
  EXPECT_TRUE(writing) << "the run wrote nothing";
  ::kill(run, SIGTERM);
  int status = 0;
  ::waitpid(unshare, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM)
      << (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status)) : "signalled");
  EXPECT_EQ(TemporariesIn(folder.path()), std::vector<std::string>{});
}

}  // namespace

}  // namespace zentar::robustness
