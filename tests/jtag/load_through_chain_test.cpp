// The tool chain as a user with a board runs it, with OpenOCD as the JTAG player and the
// simulated chain as the board: zentar assembles, chainprep sets up the chain, scanload makes
// the SVF file, OpenOCD plays it into the simulator, and the loader's memory must then hold
// the .hex file word for word, with every other device in BYPASS and the program released.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/running_program.h"
#include "tests/support/test_support.h"
#include "tools/jtagsim/fpga_family.h"
#include "tools/jtagsim/program_loader.h"

namespace zentar {
namespace {

using test_support::ProgramPath;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

struct ChainShape {
  const char* name;
  std::vector<int> before;  // instruction lengths from TDI up to the FPGA
  std::vector<int> after;   // from the FPGA on to TDO
};

// Test logs name a shape by its name rather than by its bytes.
void PrintTo(const ChainShape& shape, std::ostream* out) { *out << shape.name; }

const ChainShape kShapes[] = {
    {"FpgaAlone", {}, {}},
    {"TwoBefore", {8, 5}, {}},
    {"ThreeAfter", {}, {4, 16, 7}},
    {"TwoBeforeTwoAfter", {32, 3}, {9, 32}},
};

enum class Image { kExample, kPseudoRandom };

void PrintTo(Image image, std::ostream* out) {
  *out << (image == Image::kExample ? "Example" : "PseudoRandom");
}

// Assembles prog.zas in `work` (the example program, or 1024 pseudo-random words filling
// every bit) and returns the .hex file.
std::string Assemble(const TempDir& work, Image image) {
  const std::filesystem::path examples = test_support::SourceRoot() / "examples";
  for (const char* name : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
    std::filesystem::copy_file(examples / name, work / name);
  if (image == Image::kExample) {
    std::filesystem::copy_file(examples / "demo.zas", work / "prog.zas");
  } else {
    std::string source = "; 1024 pseudo-random words, the same on every run\n";
    std::uint32_t state = 2026;
    for (int word = 0; word < 1024; ++word) {
      state = state * 1664525 + 1013904223;
      char line[32];
      std::snprintf(line, sizeof line, "INST %05X\n", (state >> 7) % 0x40000);
      source += line;
    }
    WriteFile(work / "prog.zas", source);
  }
  const auto assembled = test_support::Run(ProgramPath("zentar"), {"prog"}, work.path());
  EXPECT_EQ(assembled.exitStatus, 0) << assembled.output;
  return ReadFile(work / "prog.hex");
}

// The answers typed to chainprep for `shape`: FPGA choice, counts, then each length.
std::string ChainAnswers(int choice, const ChainShape& shape) {
  std::string answers = std::to_string(choice) + "\n" + std::to_string(shape.before.size()) + "\n" +
                        std::to_string(shape.after.size()) + "\n";
  for (const auto* lengths : {&shape.before, &shape.after})
    for (int length : *lengths) answers += std::to_string(length) + "\n";
  return answers;
}

std::string CommaList(const std::vector<int>& lengths) {
  std::string text;
  for (int length : lengths) {
    if (!text.empty()) text += ',';
    text += std::to_string(length);
  }
  return text;
}

struct DeviceReport {
  bool fpga = false;
  int irLength = 0;
  bool bypass = false;
};

// What the simulator wrote when the player was done.
struct ChainReport {
  bool released = false;
  long updates = -1;
  long stray = -1;
  long besideActive = -1;
  std::vector<DeviceReport> devices;
  std::vector<int> memory;  // -1 where never written
};

ChainReport ReadReport(const std::filesystem::path& path) {
  ChainReport report;
  std::istringstream lines(ReadFile(path));
  for (std::string key; lines >> key;) {
    if (key == "released") {
      std::string value;
      lines >> value;
      report.released = value == "yes";
    } else if (key == "updates") {
      lines >> report.updates;
    } else if (key == "stray") {
      lines >> report.stray;
    } else if (key == "beside-active") {
      lines >> report.besideActive;
    } else if (key == "device") {
      int number;
      std::string kind, instruction, mode;
      DeviceReport device;
      lines >> number >> kind >> device.irLength >> instruction >> mode;
      device.fpga = kind == "fpga";
      device.bypass = mode == "bypass";
      report.devices.push_back(device);
    } else if (key == "memory") {
      for (std::string value; lines >> value;)
        report.memory.push_back(value == "---" ? -1 : std::stoi(value, nullptr, 16));
    }
  }
  return report;
}

struct Played {
  int chainStatus = -1;
  test_support::RunResult player;
  double seconds = 0;
  ChainReport report;
};

// Starts the simulated chain of `shape` with the FPGA of `choice`, lets OpenOCD play
// prog.svf into it over remote_bitbang and reads the simulator's report.
Played PlayThroughChain(const TempDir& work, int choice, const ChainShape& shape) {
  Played played;
  test_support::RunningProgram chain(
      ProgramPath("jtagsim"),
      {"--fpga", std::to_string(choice), "--before", CommaList(shape.before), "--after",
       CommaList(shape.after), "--report", "chain-report.txt", "--wait", "30"},
      work.path(), test_support::ChildErrors::kShared);
  std::smatch port;
  if (!chain.WaitForOutput(" port ") || !chain.WaitForOutput("\n") ||
      !std::regex_search(chain.output(), port, std::regex("port ([0-9]+)\n"))) {
    ADD_FAILURE() << "the simulator did not start: " << chain.output();
    return played;
  }
  std::vector<std::string> player = {"openocd"};
  const auto command = [&player](const std::string& text) {
    player.insert(player.end(), {"-c", text});
  };
  command("adapter driver remote_bitbang");
  command("remote_bitbang port " + port.str(1));
  command("remote_bitbang host 127.0.0.1");
  command("transport select jtag");
  // OpenOCD lists the taps from TDO back to TDI.
  const auto declare = [&command](const std::string& name, int length) {
    command("jtag newtap " + name + " tap -irlen " + std::to_string(length));
  };
  for (std::size_t index = shape.after.size(); index-- > 0;)
    declare("after" + std::to_string(index + 1), shape.after[index]);
  declare("fpga", jtagsim::FpgaForChoice(choice)->irLength);
  for (std::size_t index = shape.before.size(); index-- > 0;)
    declare("before" + std::to_string(index + 1), shape.before[index]);
  for (const char* step : {"init", "svf -quiet prog.svf", "shutdown"}) command(step);

  const auto start = std::chrono::steady_clock::now();
  played.player = test_support::Run("/usr/bin/env", player, work.path());
  played.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A player that gave up may never have connected; the chain need not wait for it then.
  // One that stopped at an error quits as usual, and the chain writes its report.
  if (played.player.exitStatus != 0 && !chain.WaitForOutput(" loader updates\n", 5))
    chain.Signal(SIGTERM);
  played.chainStatus = chain.Wait();
  if (played.chainStatus == 0) played.report = ReadReport(work / "chain-report.txt");
  return played;
}

// Every way the load can be wrong, as one failure, so that a test can expect it too.
void ExpectLoaded(const ChainReport& report, const std::string& hex, const ChainShape& shape) {
  std::vector<std::string> problems;
  std::istringstream tokens(hex);
  std::vector<std::string> words;
  for (std::string word; tokens >> word;) words.push_back(word);
  if (words.size() != 1024) problems.push_back(std::to_string(words.size()) + " words in .hex");
  if (report.memory.size() != 2048) {
    problems.push_back(std::to_string(report.memory.size()) + " loader locations reported");
  } else {
    int mismatches = 0;
    std::vector<std::string> listed;
    for (std::size_t k = 0; k < words.size() && k < 1024; ++k) {
      const int even = report.memory[2 * k], odd = report.memory[2 * k + 1];
      char loaded[8] = "never";
      if (even >= 0 && odd >= 0)
        std::snprintf(loaded, sizeof loaded, "%05X", jtagsim::ProgramWord(even, odd));
      if (words[k] == loaded) continue;
      if (++mismatches <= 5)
        listed.push_back("word " + std::to_string(k) + ": .hex " + words[k] + ", loaded " + loaded);
    }
    if (mismatches > 0) problems.push_back(std::to_string(mismatches) + " of 1024 words mismatch");
    problems.insert(problems.end(), listed.begin(), listed.end());
  }
  if (report.updates != 2048)
    problems.push_back(std::to_string(report.updates) + " loader updates instead of 2048");
  if (report.stray != 0)
    problems.push_back(std::to_string(report.stray) +
                       " loader updates had bits outside the load word");
  if (report.besideActive != 0)
    problems.push_back(std::to_string(report.besideActive) +
                       " loader updates were made while another device was not in BYPASS");
  if (!report.released) problems.push_back("the program was not released");
  const std::size_t count = shape.before.size() + 1 + shape.after.size();
  if (report.devices.size() != count)
    problems.push_back(std::to_string(report.devices.size()) + " devices on the chain");
  for (std::size_t index = 0; index < report.devices.size(); ++index)
    if (!report.devices[index].bypass)
      problems.push_back("device " + std::to_string(index + 1) + " ends outside BYPASS");
  std::string text;
  for (const std::string& problem : problems) text += "\n  " + problem;
  EXPECT_TRUE(problems.empty()) << "the load went wrong:" << text;
}

// Assembles `image`, sets the chain up by typed answers and converts: the SVF file a user
// would play. With `change`, scanload.cnf is altered before the conversion.
std::string PrepareLoad(const TempDir& work, Image image, int choice, const ChainShape& shape,
                        std::string (*change)(const std::string&, const std::string&) = nullptr,
                        const std::string& statement = {}) {
  const std::string hex = Assemble(work, image);
  const auto setup =
      test_support::Run(ProgramPath("chainprep"), {}, work.path(), ChainAnswers(choice, shape));
  EXPECT_EQ(setup.exitStatus, 0) << setup.output;
  if (change != nullptr)
    WriteFile(work / "scanload.cnf", change(ReadFile(work / "scanload.cnf"), statement));
  const auto convert =
      test_support::Run(ProgramPath("scanload"), {"prog.hex", "prog.svf"}, work.path());
  EXPECT_EQ(convert.exitStatus, 0) << convert.output;
  return hex;
}

class LoadThroughChainTest : public testing::TestWithParam<std::tuple<int, ChainShape, Image>> {};

TEST_P(LoadThroughChainTest, LoaderHoldsEveryWordOfTheImage) {
  REQUIRE_TOOL("openocd");
  const auto [choice, shape, image] = GetParam();
  TempDir work;
  const std::string hex = PrepareLoad(work, image, choice, shape);
  ASSERT_FALSE(HasFailure());
  const Played played = PlayThroughChain(work, choice, shape);
  ASSERT_EQ(played.chainStatus, 0);
  ASSERT_EQ(played.player.exitStatus, 0) << played.player.errors;
  EXPECT_NE(played.player.errors.find("svf file programmed successfully"), std::string::npos)
      << played.player.errors;
  ExpectLoaded(played.report, hex, shape);
  std::cout << "one load through OpenOCD and the simulated chain: "
            << static_cast<int>(played.seconds * 1000) << " ms\n";
  RecordProperty("load_ms", static_cast<int>(played.seconds * 1000));
}

INSTANTIATE_TEST_SUITE_P(EveryFpgaAndChain, LoadThroughChainTest,
                         testing::Combine(testing::Values(1, 2, 3, 4), testing::ValuesIn(kShapes),
                                          testing::Values(Image::kExample, Image::kPseudoRandom)),
                         [](const testing::TestParamInfo<LoadThroughChainTest::ParamType>& test) {
                           return "Choice" + std::to_string(std::get<0>(test.param)) +
                                  std::get<1>(test.param).name +
                                  testing::PrintToString(std::get<2>(test.param));
                         });

// scanload.cnf with the bit count of one header or trailer statement one less and its
// fields cut to match: all ones for an instruction statement, zeros for a data statement.
std::string OneBitShort(const std::string& config, const std::string& statement) {
  const std::regex line(statement + " ([0-9]+) TDI\\([0-9A-F]*\\) SMASK \\([0-9A-F]*\\);");
  std::smatch found;
  if (!std::regex_search(config, found, line)) {
    ADD_FAILURE() << "no " << statement << " statement in " << config;
    return config;
  }
  const int bits = std::stoi(found.str(1)) - 1;
  char mask[24] = "";
  if (bits > 0) std::snprintf(mask, sizeof mask, "%llX", (1ULL << bits) - 1);
  const std::string tdi = statement[1] == 'I' ? mask : std::string((bits + 3) / 4, '0');
  return found.prefix().str() + statement + " " + std::to_string(bits) + " TDI(" + tdi +
         ") SMASK (" + mask + ");" + found.suffix().str();
}

// The check fails when the SVF file would fail on a board. A trailer one bit short moves
// every load word; an instruction header one bit short leaves the last device on some other
// instruction during the whole load. A data header one bit short is harmless: header bits
// are shifted first and only pad towards TDO, so the loader still gets every word.
TEST(PlantedFaultTest, ShortHeaderOrTrailerIsReported) {
  REQUIRE_TOOL("openocd");
  struct Fault {
    const char* statement;
    const char* reported;  // nullptr: the load is still right
  };
  const Fault faults[] = {
      {"HIR", "loader updates were made while another device was not in BYPASS"},
      {"TDR", "of 1024 words mismatch"},
      {"TIR", "of 1024 words mismatch"},
      {"HDR", nullptr},
  };
  const ChainShape& shape = kShapes[3];
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.statement);
    TempDir work;
    const std::string hex =
        PrepareLoad(work, Image::kPseudoRandom, 3, shape, OneBitShort, fault.statement);
    const Played played = PlayThroughChain(work, 3, shape);
    ASSERT_EQ(played.chainStatus, 0);
    ASSERT_EQ(played.player.exitStatus, 0) << played.player.errors;
    if (fault.reported == nullptr)
      ExpectLoaded(played.report, hex, shape);
    else
      EXPECT_NONFATAL_FAILURE(ExpectLoaded(played.report, hex, shape), fault.reported);
  }
}

// A description typed to chainprep that differs from the board's chain.
enum class Mistake {
  kSwapped,
  kOneMissing,
  kOneTooMany,
  kLengthOneMore,
  kLengthOneLess,
  kOtherFpga
};

struct Description {
  int choice;
  ChainShape shape;
};

// The FPGA choice with another instruction length: 6 bits for 10, 10 for 14, 14 for 6.
int OtherLengthChoice(int choice) {
  return choice == 1 ? 2 : choice == 2 ? 3 : choice == 3 ? 1 : 3;
}

// What a user who makes `mistake` types for the chain `shape` with the FPGA of `choice`;
// none when the mistake cannot be made on that chain (nothing to swap or leave out).
std::optional<Description> Mistaken(int choice, const ChainShape& shape, Mistake mistake) {
  ChainShape typed = shape;
  std::vector<int>& side = shape.before.empty() ? typed.after : typed.before;
  switch (mistake) {
    case Mistake::kSwapped:
      // The devices before the FPGA typed as after it, and the other way round.
      if (shape.before == shape.after) return std::nullopt;
      std::swap(typed.before, typed.after);
      break;
    case Mistake::kOneMissing:
      if (side.empty()) return std::nullopt;
      side.pop_back();
      break;
    case Mistake::kOneTooMany:
      typed.after.push_back(5);
      break;
    case Mistake::kLengthOneMore:
    case Mistake::kLengthOneLess:
      if (side.empty()) return std::nullopt;
      side.front() += mistake == Mistake::kLengthOneMore ? 1 : -1;
      break;
    case Mistake::kOtherFpga:
      return Description{OtherLengthChoice(choice), shape};
  }
  return Description{choice, typed};
}

const char* MistakeName(Mistake mistake) {
  switch (mistake) {
    case Mistake::kSwapped:
      return "before and after swapped";
    case Mistake::kOneMissing:
      return "one device missing";
    case Mistake::kOneTooMany:
      return "one device too many";
    case Mistake::kLengthOneMore:
      return "one length one more";
    case Mistake::kLengthOneLess:
      return "one length one less";
    case Mistake::kOtherFpga:
      return "FPGA of another length";
  }
  return "";
}

// The line numbers of the check's two scans and of the first load statement in `svf`.
struct SvfLines {
  int instructionCheck = 0;
  int dataCheck = 0;
  int firstLoad = 0;
};

SvfLines FindLines(const std::string& svf) {
  SvfLines found;
  std::istringstream lines(svf);
  bool loading = false;
  int number = 1;
  for (std::string line; std::getline(lines, line); ++number) {
    if (line.starts_with("//***** End SVF configuration")) loading = true;
    if (!loading && found.instructionCheck == 0 && line.starts_with("SIR ")) {
      found.instructionCheck = number;
      found.dataCheck = number + 1;
    }
    if (loading && found.firstLoad == 0 && line.starts_with("SDR ")) found.firstLoad = number;
  }
  return found;
}

// OpenOCD must stop with its TDO mismatch at one of the check's scans (the one given, when
// one is), exit with a failure, and leave the loader untouched. Returns which scan stopped it.
std::string ExpectRefused(const Played& played, const SvfLines& lines, int expectedLine = 0) {
  EXPECT_NE(played.player.exitStatus, 0) << played.player.errors;
  EXPECT_NE(played.player.errors.find("svf file programmed failed"), std::string::npos)
      << played.player.errors;
  std::smatch stop;
  if (!std::regex_search(played.player.errors, stop,
                         std::regex("tdo check error at line ([0-9]+)\n"))) {
    ADD_FAILURE() << "no TDO mismatch: " << played.player.errors;
    return "";
  }
  const int line = std::stoi(stop.str(1));
  EXPECT_TRUE(line == lines.instructionCheck || line == lines.dataCheck)
      << "stopped at line " << line << ", the check is at " << lines.instructionCheck;
  if (expectedLine != 0) {
    EXPECT_EQ(line, expectedLine);
  }
  EXPECT_LT(line, lines.firstLoad);
  EXPECT_EQ(played.chainStatus, 0);
  EXPECT_EQ(played.report.updates, 0) << "loader updates";
  EXPECT_FALSE(played.report.released);
  return stop.str(0).substr(0, stop.length(0) - 1) + " (the " +
         (line == lines.instructionCheck ? "instruction" : "data") + " scan), status " +
         std::to_string(played.player.exitStatus);
}

struct WrongCase {
  int choice;
  ChainShape shape;  // the board's chain
  Mistake mistake;
  Description typed;
};

void PrintTo(const WrongCase& c, std::ostream* out) {
  *out << "choice " << c.choice << ", " << c.shape.name << ", " << MistakeName(c.mistake);
}

// Every FPGA choice, chain shape and mistake that can be made on that chain.
std::vector<WrongCase> WrongCases() {
  std::vector<WrongCase> cases;
  for (int choice = 1; choice <= 4; ++choice)
    for (const ChainShape& shape : kShapes)
      for (Mistake mistake :
           {Mistake::kSwapped, Mistake::kOneMissing, Mistake::kOneTooMany, Mistake::kLengthOneMore,
            Mistake::kLengthOneLess, Mistake::kOtherFpga})
        if (const auto typed = Mistaken(choice, shape, mistake))
          cases.push_back({choice, shape, mistake, *typed});
  return cases;
}

class WrongDescriptionTest : public testing::TestWithParam<WrongCase> {};

// The board has the chain `shape` with the FPGA of `choice`, and OpenOCD is told so; the
// user typed something else to chainprep. Without the check the load went through as
// "programmed successfully" and left the program unloaded or wrong.
TEST_P(WrongDescriptionTest, PlayerStopsAtTheChainCheck) {
  REQUIRE_TOOL("openocd");
  const WrongCase& c = GetParam();
  TempDir work;
  PrepareLoad(work, Image::kExample, c.typed.choice, c.typed.shape);
  ASSERT_FALSE(HasFailure());
  const Played played = PlayThroughChain(work, c.choice, c.shape);
  const std::string how = ExpectRefused(played, FindLines(ReadFile(work / "prog.svf")));
  std::cout << testing::PrintToString(c) << ": " << how << "\n";
}

INSTANTIATE_TEST_SUITE_P(EveryFpgaChainAndMistake, WrongDescriptionTest,
                         testing::ValuesIn(WrongCases()),
                         [](const testing::TestParamInfo<WrongCase>& test) {
                           std::string mistake = MistakeName(test.param.mistake);
                           std::erase(mistake, ' ');
                           return "Choice" + std::to_string(test.param.choice) +
                                  test.param.shape.name + mistake;
                         });

// scanload.cnf without its chain record, as an earlier chainprep wrote it.
std::string WithoutRecord(const std::string& config, const std::string&) {
  const std::size_t record = config.find("// Chain check, instruction lengths");
  if (record == std::string::npos) {
    ADD_FAILURE() << "no chain record in " << config;
    return config;
  }
  return config.substr(0, record) + config.substr(config.find('\n', record) + 1);
}

// An SVF file made from such a scanload.cnf has no check: it still loads the right chain as
// before, and a wrong one is loaded as before too, reported as programmed (what the check
// is for).
TEST(EarlierConfigTest, LoadsWithoutTheCheck) {
  REQUIRE_TOOL("openocd");
  const ChainShape& shape = kShapes[3];
  TempDir work;
  const std::string hex =
      PrepareLoad(work, Image::kPseudoRandom, 3, shape, WithoutRecord, std::string());
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(ReadFile(work / "prog.svf").find("TDO("), std::string::npos);
  const Played played = PlayThroughChain(work, 3, shape);
  ASSERT_EQ(played.player.exitStatus, 0) << played.player.errors;
  ExpectLoaded(played.report, hex, shape);

  TempDir wrong;
  const ChainShape swapped{"Swapped", shape.after, shape.before};
  PrepareLoad(wrong, Image::kPseudoRandom, 3, swapped, WithoutRecord, std::string());
  const Played unchecked = PlayThroughChain(wrong, 3, shape);
  EXPECT_EQ(unchecked.player.exitStatus, 0) << unchecked.player.errors;
  EXPECT_NONFATAL_FAILURE(ExpectLoaded(unchecked.report, hex, shape), "the load went wrong");
}

// Two devices of 2 bits typed as one of 4: every captured 01 stands where the description
// expects one, so only the data scan, one BYPASS bit per device, can tell.
TEST(WrongDescriptionTest, DeviceCountIsCaughtByTheDataScan) {
  REQUIRE_TOOL("openocd");
  const ChainShape board{"TwoShortBefore", {2, 2}, {}};
  const ChainShape typed{"OneBefore", {4}, {}};
  TempDir work;
  PrepareLoad(work, Image::kExample, 1, typed);
  ASSERT_FALSE(HasFailure());
  const SvfLines lines = FindLines(ReadFile(work / "prog.svf"));
  ExpectRefused(PlayThroughChain(work, 1, board), lines, lines.dataCheck);
}

}  // namespace
}  // namespace zentar
