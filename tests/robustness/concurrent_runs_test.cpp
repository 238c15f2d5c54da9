// Runs started together in one folder: each waits for the folder, so each one's
// outputs are those of a run alone.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/robustness/run_checks.h"

namespace zentar::robustness {

namespace {

constexpr int kRounds = 50;

// What a run alone leaves in a fresh folder holding `inputs`, after `command`.
Files SoloRun(const Files& inputs, const std::string& command) {
  test_support::TempDir folder;
  WriteFiles(folder.path(), inputs);
  const auto run = Shell(command, folder.path());
  EXPECT_EQ(run.exitStatus, 0) << command << "\n" << run.output;
  return FilesIn(folder.path());
}

// Starts every command at once in the background, then waits for all; each one's
// status goes to a file outside the folder.
std::vector<int> RunTogether(const std::vector<std::string>& commands, const fs::path& folder,
                             const test_support::TempDir& statuses) {
  std::string script;
  for (std::size_t index = 0; index < commands.size(); ++index)
    script += "(" + commands[index] + " >/dev/null 2>&1; echo $? > " +
              ShellQuoted((statuses / std::to_string(index)).string()) + ") &\n";
  script += "wait\n";
  Shell(script, folder);
  std::vector<int> result;
  for (std::size_t index = 0; index < commands.size(); ++index)
    result.push_back(std::stoi(test_support::ReadFile(statuses / std::to_string(index))));
  return result;
}

// Each run's own outputs must be exactly its solo ones; a fixed name that every run
// writes must be exactly one of the solo versions.
void ExpectEveryOutputAsAlone(const Files& left, const std::vector<Files>& solos,
                              const std::string& when) {
  for (const auto& [name, bytes] : left) {
    bool fromARun = false;
    for (const Files& solo : solos) {
      const auto found = solo.find(name);
      fromARun = fromARun || (found != solo.end() && found->second == bytes);
    }
    EXPECT_TRUE(fromARun) << when << ": " << name << " is not the file of any run alone";
  }
  for (const Files& solo : solos)
    for (const auto& [name, bytes] : solo) EXPECT_TRUE(left.count(name)) << when << ": no " << name;
}

// Runs `commands` alone, then all at once in one folder holding `inputs`, kRounds times.
void StressOneFolder(const Files& inputs, const std::vector<std::string>& commands) {
  std::vector<Files> solos;
  for (const std::string& command : commands) solos.push_back(SoloRun(inputs, command));
  test_support::TempDir folder;
  test_support::TempDir statuses;
  WriteFiles(folder.path(), inputs);
  for (int round = 0; round < kRounds; ++round) {
    const std::vector<int> status = RunTogether(commands, folder.path(), statuses);
    for (int code : status) EXPECT_EQ(code, 0) << "round " << round;
    ExpectEveryOutputAsAlone(FilesIn(folder.path()), solos, "round " + std::to_string(round));
    if (testing::Test::HasFailure()) return;
  }
}

TEST(ConcurrentRuns, EightProgramsAssembledAtOnceInOneFolderGiveTheirSoloOutputs) {
  const std::string zentar = ShellQuoted(test_support::ProgramPath("zentar"));
  Files inputs = Templates();
  std::vector<std::string> commands;
  for (int index = 0; index < 8; ++index) {
    const std::string name = "prog" + std::to_string(index);
    inputs[name + ".zas"] = DemoVariant(index + 1);
    commands.push_back(zentar + " " + name);
  }
  StressOneFolder(inputs, commands);
}

// The example Makefile made with -j8 for eight programs, in a fresh folder each round:
// each program's files are those of a make of that program alone, and the work files
// that every zentar run writes are those of one of them. Rounds stop after about 30 s.
TEST(ConcurrentRuns, MakeJ8OfEightProgramsInOneFolderGivesTheirSoloOutputs) {
  REQUIRE_TOOL("make");
  const fs::path example = test_support::SourceRoot() / "examples";
  Files inputs = {{"Makefile", test_support::ReadFile(example / "make/Makefile")},
                  {"chain.answers", test_support::ReadFile(example / "make/chain.answers")}};
  // A make that runs this test must not hand its own job settings down.
  const std::string make =
      "MAKEFLAGS= MAKELEVEL= make ZENTAR=" + ShellQuoted(test_support::ProgramPath("zentar")) +
      " CHAINPREP=" + ShellQuoted(test_support::ProgramPath("chainprep")) +
      " SCANLOAD=" + ShellQuoted(test_support::ProgramPath("scanload")) +
      " TEMPLATES=" + ShellQuoted(example.string());
  std::string programs;
  std::vector<std::string> names;
  for (int index = 0; index < 8; ++index) {
    names.push_back("prog" + std::to_string(index));
    inputs[names.back() + ".zas"] = DemoVariant(index + 1);
    programs += (index == 0 ? "" : " ") + names.back();
  }
  std::vector<Files> solos;
  for (const std::string& name : names) {
    solos.push_back(SoloRun(inputs, make + " PROGRAMS=" + name));
    ASSERT_TRUE(solos.back().count(name + ".svf")) << "make alone made no " << name << ".svf";
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int rounds = 0;
  for (; rounds < kRounds && std::chrono::steady_clock::now() < end; ++rounds) {
    test_support::TempDir folder;
    WriteFiles(folder.path(), inputs);
    const auto run = Shell(make + " -j8 PROGRAMS='" + programs + "'", folder.path());
    const std::string when = "round " + std::to_string(rounds);
    EXPECT_EQ(run.exitStatus, 0) << when << "\n" << run.output << run.errors;
    ExpectEveryOutputAsAlone(FilesIn(folder.path()), solos, when);
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GE(rounds, 5) << "too few rounds to show anything";
}

TEST(ConcurrentRuns, TwoDesignsLocatedAtOnceInOneFolderGiveTheirSoloBmmFiles) {
  const std::string memloc = ShellQuoted(test_support::ProgramPath("memloc"));
  const Files inputs = {{"alpha.ncd", DesignDump("alpha", 3)}, {"beta.ncd", DesignDump("beta", 5)}};
  // Each picks its second block RAM.
  const std::vector<std::string> commands = {"echo 2 | " + memloc + " alpha alpha",
                                             "echo 2 | " + memloc + " beta beta"};
  StressOneFolder(inputs, commands);
}

}  // namespace

}  // namespace zentar::robustness
