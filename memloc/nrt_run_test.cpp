// memloc with NRT stand-ins that fail, crash or take their time: a dump NRT did not
// finish is no dump, and NRT never outlives the run that started it.
#include "memloc/nrt_run.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/running_program.h"
#include "tests/support/test_support.h"

namespace zentar::memloc {

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// Three block RAMs, the dump a whole NRT run writes.
const std::string kDump =
    "inst \"u1/ram\" \"RAMB16\", placed RAMB16_X0Y1, cfg \"\";\n"
    "inst \"u2/ram\" \"RAMB16\", placed RAMB16_X0Y2, cfg \"\";\n"
    "inst \"u3/ram\" \"RAMB16\", placed RAMB16_X0Y3, cfg \"\";\n";

// A folder with an executable "nrt" running `script` (sh, the output name in $4).
fs::path NrtStandIn(const TempDir& dir, const std::string& script) {
  const fs::path folder = dir / "bin";
  fs::create_directory(folder);
  WriteFile(folder / "nrt", "#!/bin/sh\n" + script);
  fs::permissions(folder / "nrt", fs::perms::owner_all);
  return folder;
}

const std::string kNrtFailed =
    "\r\nERROR - Could not run NRT sucessfully with file called 'top.ncd'.\r\n"
    "        Please check that the design file is correct and NRT is available.\r\n"
    "        NRT is a Vantorin tool and is supplied with SYNKIT v7.1i and later.\r\n"
    "\r\n"
    "\r\nMEMLOC complete.\r\n\r\n";

// Whatever NRT managed to write, a run that did not end with status 0 lists nothing.
TEST(NrtRun, ADumpThatNrtDidNotFinishIsNoDump) {
  const struct {
    const char* what;
    std::string script;
  } cases[] = {
      {"status 1 after one of three block RAMs",
       "head -n 1 \"$3\" > \"$4\"\necho 'nrt: out of licences'\nexit 1\n"},
      {"the whole dump, then status 2", "cat \"$3\" > \"$4\"\nexit 2\n"},
      {"killed by a signal after the whole dump", "cat \"$3\" > \"$4\"\nkill -9 $$\n"},
  };
  for (const auto& test : cases) {
    TempDir work;
    WriteFile(work / "top.ncd", kDump);
    const fs::path folder = NrtStandIn(work, test.script);
    const auto run =
        test_support::Run(test_support::ProgramPath("memloc"), {"prog", "top"}, work.path(), "1\n",
                          {{"PATH", folder.string() + ":" + std::string(std::getenv("PATH"))}});
    EXPECT_EQ(run.exitStatus, 1) << test.what;
    EXPECT_TRUE(run.output.ends_with("\r\n" + std::string(68, '*') + "\r\n\r\n" + kNrtFailed))
        << test.what << "\n"
        << run.output;
    EXPECT_FALSE(fs::exists(work / "prog.bmm")) << test.what;
    EXPECT_FALSE(fs::exists(work / "ram_list.txt")) << test.what;
  }
}

// A process that has exited, reaped or not.
bool HasEnded(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string state;
  stat.ignore(1 << 12, ')') >> state;  // the field after the name in parentheses
  return state == "Z";
}

bool EndsWithin(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!HasEnded(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// An NRT that outlived its run would write its dump into the next run in the folder.
TEST(NrtRun, NrtEndsWithTheRun) {
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(signalNumber));
    TempDir work;
    WriteFile(work / "top.ncd", kDump);
    const fs::path folder =
        NrtStandIn(work,
                   "echo $$ > nrt.pid\necho 'slow nrt started'\nexec > /dev/null 2>&1\n"
                   "sleep 30\ncat \"$3\" > \"$4\"\n");
    test_support::RunningProgram memloc(
        "/bin/sh",
        {"-c", "PATH='" + folder.string() + "':$PATH exec \"$0\" prog top",
         test_support::ProgramPath("memloc")},
        work.path());
    ASSERT_TRUE(memloc.WaitForOutput("slow nrt started")) << memloc.output();
    const pid_t nrt = std::stoi(ReadFile(work / "nrt.pid"));
    memloc.Signal(signalNumber);
    EXPECT_EQ(memloc.Wait(), -signalNumber);
    EXPECT_TRUE(EndsWithin(nrt, std::chrono::seconds(5))) << "NRT is still running";
    if (!HasEnded(nrt)) ::kill(nrt, SIGKILL);
    EXPECT_FALSE(fs::exists(work / "temp.nrt"));
  }
}

}  // namespace

}  // namespace zentar::memloc
