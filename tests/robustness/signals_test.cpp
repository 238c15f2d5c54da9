// Signals that come from outside the run: a console closed under it (SIGPIPE), and a
// run that is the first process of a PID namespace, as in a container.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>

#include "common/folder_lock.h"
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

// The parent's pid in /proc/<pid>/stat: the field after the state, after the name in
// brackets (which may hold blanks); -1 when the process is gone.
pid_t ParentOf(const fs::path& stat) {
  const int file = ::open(stat.c_str(), O_RDONLY);
  if (file < 0) return -1;
  char text[512];
  const ssize_t got = ::read(file, text, sizeof text - 1);
  ::close(file);
  if (got <= 0) return -1;
  const std::string_view fields(text, static_cast<std::size_t>(got));
  const auto close = fields.rfind(')');
  if (close == std::string_view::npos) return -1;
  std::istringstream after{std::string(fields.substr(close + 1))};
  std::string state;
  pid_t parent = -1;
  after >> state >> parent;
  return parent;
}

// The child of `parent`, which must be waiting; -1 when it has none.
pid_t ChildOf(pid_t parent) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (ParentOf(entry.path() / "stat") == parent) return std::stoi(name);
  }
  return -1;
}

// Reads `from` until the text holds `wanted`; false when it ends or 10 s pass first.
bool WaitForText(int from, const std::string& wanted) {
  std::string text;
  for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
    pollfd watched{from, POLLIN, 0};
    if (::poll(&watched, 1, 100) <= 0) continue;
    char chunk[256];
    const ssize_t got = ::read(from, chunk, sizeof chunk);
    if (got <= 0) return false;
    text.append(chunk, static_cast<std::size_t>(got));
    if (text.find(wanted) != std::string::npos) return true;
  }
  return false;
}

// The kernel gives pid 1 of a namespace no signal whose action is the default, so a
// handler that raises the signal again would leave the run going. The run is held
// waiting for its folder, so that the signal surely comes while it runs.
TEST(PidNamespaces, SigtermEndsARunAsPid1WithTheSignalsStatus) {
  SKIP_WITHOUT_PID_NAMESPACES();
  test_support::TempDir folder;
  Files inputs = Templates();
  inputs["demo.zas"] = test_support::ReadFile(test_support::SourceRoot() / "examples/demo.zas");
  WriteFiles(folder.path(), inputs);
  std::optional<FolderLock> other;
  other.emplace(folder.path().string(), "other");
  int errors[2];
  ASSERT_EQ(::pipe(errors), 0);
  const std::string zentar = test_support::ProgramPath("zentar");
  const pid_t unshare = ::fork();
  if (unshare == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(errors[1], STDERR_FILENO);
    ::close(errors[0]);
    if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
    ::execlp("unshare", "unshare", "--pid", "--fork", zentar.c_str(), "demo",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(errors[1]);
  EXPECT_TRUE(WaitForText(errors[0], "zentar: waiting for another run in this folder"));
  const pid_t run = ChildOf(unshare);
  EXPECT_GT(run, 0) << "unshare started no program";
  if (run > 0) ::kill(run, SIGTERM);
  int status = 0;
  for (const auto end = Clock::now() + std::chrono::seconds(10);
       ::waitpid(unshare, &status, WNOHANG) == 0;) {
    // A run that the signal did not end goes on once the folder is free.
    if (Clock::now() > end) other.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(errors[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM)
      << (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status)) : "signalled");
  EXPECT_EQ(TemporariesIn(folder.path()), std::vector<std::string>{});
}

}  // namespace

}  // namespace zentar::robustness
