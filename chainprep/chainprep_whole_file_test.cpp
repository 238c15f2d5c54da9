// scanload.cnf changes only by a complete new file taking the place of the old one: no
// failure, interrupt or second run at the same time can leave a part of one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <future>
#include <set>
#include <string>

#include "tests/support/resource_limits.h"
#include "tests/support/running_program.h"
#include "tests/support/test_support.h"

namespace zentar::chainprep {

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

const std::string kOldConfig = "// an earlier configuration\r\nSIR 6 TDI (02) SMASK (3f);\r\n";

// The complete files of two golden cases, worked out there by hand.
std::string CaseConfig(const std::string& caseName) {
  return test_support::WithCrLf(ReadFile(test_support::SourceRoot() / "tests" / "cases" /
                                         "chainprep" / caseName / "expected" / "files-crlf" /
                                         "scanload.cnf"));
}

std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

test_support::RunResult RunChainprep(const fs::path& folder, const std::string& typed) {
  return test_support::Run(test_support::ProgramPath("chainprep"), {}, folder, typed);
}

TEST(ChainprepWholeFileTest, TwoRunsAtOnceEachLeaveAWholeFile) {
  const std::string alone = CaseConfig("fpga-alone");
  const std::string worked = CaseConfig("worked-example");
  TempDir work;
  for (int round = 0; round < 50; ++round) {
    auto first =
        std::async(std::launch::async, [&] { return RunChainprep(work.path(), "1 0 0\n"); });
    auto second =
        std::async(std::launch::async, [&] { return RunChainprep(work.path(), "3 2 1 8 6 5\n"); });
    EXPECT_EQ(first.get().exitStatus, 0);
    EXPECT_EQ(second.get().exitStatus, 0);
    const std::string config = ReadFile(work / "scanload.cnf");
    ASSERT_TRUE(config == alone || config == worked) << "round " << round << ":\n" << config;
    ASSERT_EQ(NamesIn(work.path()), std::set<std::string>{"scanload.cnf"}) << "round " << round;
  }
}

// Another run holds the folder: this one says so and waits, and writes nothing meanwhile.
TEST(ChainprepWholeFileTest, WaitsWhileAnotherRunHoldsTheFolder) {
  TempDir work;
  const int folder = ::open(work.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(::flock(folder, LOCK_EX), 0);
  auto run = std::async(std::launch::async, [&] { return RunChainprep(work.path(), "1 0 0\n"); });
  EXPECT_EQ(run.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
  EXPECT_FALSE(fs::exists(work / "scanload.cnf"));
  ::flock(folder, LOCK_UN);
  ::close(folder);
  const auto result = run.get();
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_NE(result.errors.find("waiting"), std::string::npos) << result.errors;
  EXPECT_EQ(ReadFile(work / "scanload.cnf"), CaseConfig("fpga-alone"));
}

// A symlink at scanload.cnf is replaced by the new file; what it pointed to stays as it was.
TEST(ChainprepWholeFileTest, SymlinkIsReplacedNotFollowed) {
  TempDir work;
  WriteFile(work / "elsewhere.txt", kOldConfig);
  fs::create_symlink("elsewhere.txt", work / "scanload.cnf");
  ASSERT_EQ(RunChainprep(work.path(), "1 0 0\n").exitStatus, 0);
  EXPECT_FALSE(fs::is_symlink(work / "scanload.cnf"));
  EXPECT_EQ(ReadFile(work / "scanload.cnf"), CaseConfig("fpga-alone"));
  EXPECT_EQ(ReadFile(work / "elsewhere.txt"), kOldConfig);

  // A run that fails leaves the symlink itself as it was.
  TempDir failed;
  WriteFile(failed / "elsewhere.txt", kOldConfig);
  fs::create_symlink("elsewhere.txt", failed / "scanload.cnf");
  ASSERT_EQ(RunChainprep(failed.path(), "7\n").exitStatus, 1);
  EXPECT_TRUE(fs::is_symlink(failed / "scanload.cnf"));
  EXPECT_EQ(ReadFile(failed / "elsewhere.txt"), kOldConfig);
}

// With the file size limited at every 512-byte step below the size of the new file, each
// run fails with the write message and leaves the earlier file and nothing else.
TEST(ChainprepWholeFileTest, EveryWriteFailureKeepsTheEarlierFile) {
  // 100 devices make a file of about 4 KiB.
  std::string typed = "2 50 50";
  for (int device = 0; device < 100; ++device) typed += " 8";
  typed += "\n";
  TempDir reference;
  ASSERT_EQ(RunChainprep(reference.path(), typed).exitStatus, 0);
  const std::uintmax_t size = fs::file_size(reference / "scanload.cnf");
  ASSERT_GT(size, 3000u);

  for (std::uintmax_t limit = 0; limit < size + 512; limit += 512) {
    TempDir work;
    WriteFile(work / "scanload.cnf", kOldConfig);
    const auto result =
        test_support::RunUnderLimit(test_support::Limit::kFileSize, limit,
                                    test_support::ProgramPath("chainprep"), {}, work.path(), typed);
    const std::set<std::string> left = NamesIn(work.path());
    if (limit >= size) {
      EXPECT_EQ(result.exitStatus, 0) << "limit " << limit;
      EXPECT_EQ(ReadFile(work / "scanload.cnf"), ReadFile(reference / "scanload.cnf"));
    } else {
      EXPECT_EQ(result.exitStatus, 1) << "limit " << limit;
      EXPECT_TRUE(result.output.ends_with("\r\nFile output error - cannot write scanload.cnf"))
          << "limit " << limit << ": " << result.output.substr(result.output.size() - 200);
      EXPECT_EQ(ReadFile(work / "scanload.cnf"), kOldConfig) << "limit " << limit;
    }
    EXPECT_EQ(left, std::set<std::string>{"scanload.cnf"}) << "limit " << limit;
  }
}

// Started with a standard stream closed, the program must not get scanload.cnf there:
// the banner and questions would land in the file.
TEST(ChainprepWholeFileTest, ClosedStandardStreamsStayOutOfTheFile) {
  for (const char* closing : {">&-", "2>&-", ">&- 2>&-"}) {
    TempDir work;
    const auto result = test_support::Run(
        "/bin/sh",
        {"-c", std::string("exec \"$0\" ") + closing, test_support::ProgramPath("chainprep")},
        work.path(), "1 0 0\n");
    EXPECT_EQ(result.exitStatus, 0) << closing;
    EXPECT_EQ(ReadFile(work / "scanload.cnf"), CaseConfig("fpga-alone")) << closing;
    EXPECT_EQ(NamesIn(work.path()), std::set<std::string>{"scanload.cnf"}) << closing;
  }
  // Without standard input the answers end at once.
  TempDir work;
  WriteFile(work / "scanload.cnf", kOldConfig);
  const auto result = test_support::Run(
      "/bin/sh", {"-c", "exec \"$0\" <&-", test_support::ProgramPath("chainprep")}, work.path());
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(result.output.ends_with("Error - input ended before all answers were given"));
  EXPECT_EQ(ReadFile(work / "scanload.cnf"), kOldConfig);
}

struct InterruptCase {
  int signalNumber;
  std::string typed;   // what is typed before the signal
  std::string prompt;  // the console text the signal waits for
};

// Ctrl-C, or the end of a session, at any question leaves the earlier file and no other.
TEST(ChainprepWholeFileTest, InterruptKeepsTheEarlierFile) {
  // Enough lengths before the signal that the new file has been written to (about 110 KiB).
  std::string manyLengths = "1 4096 0";
  for (int device = 0; device < 4000; ++device) manyLengths += " 16";
  manyLengths += " ";  // ends the last answer
  const InterruptCase cases[] = {
      {SIGINT, "", "(4) A mid-range FPGA device"},
      {SIGTERM, "", "(4) A mid-range FPGA device"},
      {SIGINT, "3 2 ", "after the Nimblet FPGA in your chain ? >"},
      {SIGTERM, "3 2 ", "after the Nimblet FPGA in your chain ? >"},
      {SIGHUP, "3 2 ", "after the Nimblet FPGA in your chain ? >"},
      {SIGINT, manyLengths, "length of device #4001 ?"},
      {SIGTERM, manyLengths, "length of device #4001 ?"},
  };
  for (const InterruptCase& c : cases) {
    TempDir work;
    WriteFile(work / "scanload.cnf", kOldConfig);
    test_support::RunningProgram program(test_support::ProgramPath("chainprep"), {}, work.path());
    program.Type(c.typed);
    ASSERT_TRUE(program.WaitForOutput(c.prompt)) << program.output().substr(0, 2000);
    program.Signal(c.signalNumber);
    const int status = program.Wait();
    EXPECT_TRUE(status == -c.signalNumber || status == 1)
        << "signal " << c.signalNumber << ": status " << status;
    EXPECT_EQ(ReadFile(work / "scanload.cnf"), kOldConfig) << "signal " << c.signalNumber;
    EXPECT_EQ(NamesIn(work.path()), std::set<std::string>{"scanload.cnf"})
        << "signal " << c.signalNumber << " after \"" << c.prompt << "\"";
  }
}

// A run killed outright cannot clean up; the next run in the folder removes what it left.
TEST(ChainprepWholeFileTest, NextRunRemovesWhatAKilledRunLeft) {
  TempDir work;
  WriteFile(work / "scanload.cnf", kOldConfig);
  {
    std::string typed = "1 4096 0";
    for (int device = 0; device < 4000; ++device) typed += " 16";
    test_support::RunningProgram program(test_support::ProgramPath("chainprep"), {}, work.path());
    program.Type(typed + " ");
    ASSERT_TRUE(program.WaitForOutput("length of device #4001 ?"));
    program.Signal(SIGKILL);
    EXPECT_EQ(program.Wait(), -SIGKILL);
  }
  EXPECT_EQ(ReadFile(work / "scanload.cnf"), kOldConfig);
  ASSERT_EQ(NamesIn(work.path()).size(), 2u) << "the killed run's temporary file is expected";

  ASSERT_EQ(RunChainprep(work.path(), "1 0 0\n").exitStatus, 0);
  EXPECT_EQ(ReadFile(work / "scanload.cnf"), CaseConfig("fpga-alone"));
  EXPECT_EQ(NamesIn(work.path()), std::set<std::string>{"scanload.cnf"});
}

}  // namespace

}  // namespace zentar::chainprep
