// A long run stopped by a signal at several points: what it leaves is whole, and no
// temporary is left behind; one killed outright leaves temporaries that the next run
// in the folder removes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "tests/robustness/run_checks.h"

namespace zentar::robustness {

namespace {

using Clock = std::chrono::steady_clock;

// A program of 1000 statements with long comments: every work file and output is
// large, so that a run takes long enough to be stopped at many points.
std::string LongProgram() {
  std::string source;
  const std::string comment(1500, 'c');
  for (int line = 0; line < 1000; ++line)
    source += "next" + std::to_string(line) + ": LOAD s0, 01 ;" + comment + "\n";
  return source;
}

// Starts zentar on "long" in `folder`, without a console.
pid_t StartZentar(const fs::path& folder) {
  const std::string program = test_support::ProgramPath("zentar");
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    for (int descriptor = 0; descriptor <= 2; ++descriptor) ::dup2(null, descriptor);
    ::setenv("SOURCE_DATE_EPOCH", "1709820239", 1);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execl(program.c_str(), program.c_str(), "long", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

struct LongRun {
  Files inputs;
  Files complete;
  Clock::duration length{};
};

LongRun MeasureLongRun() {
  LongRun run;
  run.inputs = Templates();
  run.inputs["long.zas"] = LongProgram();
  test_support::TempDir folder;
  WriteFiles(folder.path(), run.inputs);
  const auto start = Clock::now();
  const int status = WaitFor(StartZentar(folder.path()));
  run.length = Clock::now() - start;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  run.complete = FilesIn(folder.path());
  return run;
}

// The run is stopped after `part` tenths of its usual length.
Files StopAfter(const LongRun& run, int signalNumber, int part, const fs::path& folder) {
  WriteFiles(folder, run.inputs);
  const pid_t child = StartZentar(folder);
  std::this_thread::sleep_for(run.length * part / 10);
  ::kill(child, signalNumber);
  const int status = WaitFor(child);
  // Either the signal ended it, or the run was complete before it came.
  EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) ||
              (WIFEXITED(status) && WEXITSTATUS(status) == 0))
      << "signal " << signalNumber << " at " << part << "/10";
  return FilesIn(folder);
}

TEST(Interrupts, SigintAndSigtermLeaveOnlyWholeFilesAndNoTemporaries) {
  const LongRun run = MeasureLongRun();
  for (const int signalNumber : {SIGINT, SIGTERM}) {
    for (int part = 0; part < 10; ++part) {
      test_support::TempDir folder;
      const Files left = StopAfter(run, signalNumber, part, folder.path());
      ExpectOnlyWholeFiles(
          left, run.inputs, run.complete,
          "signal " + std::to_string(signalNumber) + " at " + std::to_string(part) + "/10");
    }
  }
}

TEST(Interrupts, TheNextRunRemovesWhatARunKilledOutrightLeft) {
  const LongRun run = MeasureLongRun();
  bool temporariesSeen = false;
  for (int part = 1; part < 10; part += 2) {
    test_support::TempDir folder;
    const Files left = StopAfter(run, SIGKILL, part, folder.path());
    for (const auto& [name, bytes] : left) temporariesSeen |= name.starts_with(".zentar-partial.");
    const int status = WaitFor(StartZentar(folder.path()));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(FilesIn(folder.path()) == run.complete) << "after SIGKILL at " << part << "/10";
  }
  EXPECT_TRUE(temporariesSeen) << "no kill came while a file was being written";
}

}  // namespace

}  // namespace zentar::robustness
