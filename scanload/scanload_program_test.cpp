#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tools/jtagsim/hex_vector_for_tests.h"
#include "tools/jtagsim/program_loader.h"

namespace zentar::scanload {

namespace {

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WithCrLf;
using test_support::WriteFile;

test_support::RunResult RunScanload(const std::filesystem::path& directory,
                                    const std::vector<std::string>& arguments,
                                    const std::map<std::string, std::string>& environment = {}) {
  return test_support::Run(test_support::ProgramPath("scanload"), arguments, directory, {},
                           environment);
}

// 1024 words with every first digit and both letter cases, the same on every run.
std::vector<std::string> SampleWords(std::size_t count) {
  std::vector<std::string> words;
  std::uint32_t state = 12345;
  for (std::size_t index = 0; index < count; ++index) {
    state = state * 1103515245 + 12345;
    char text[8];
    std::snprintf(text, sizeof text, index % 3 == 0 ? "%05x" : "%05X", (state >> 8) % 0x40000);
    words.push_back(text);
  }
  words[0] = "3A5C7";
  words[count - 1] = "3FFFF";
  return words;
}

std::string HexFile(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + "\r\n";
  return text;
}

const std::string kConfig = WithCrLf(
    "// Initialise SVF file\nTRST OFF;\nENDIR IDLE;\nENDDR IDLE;\nSTATE RESET IDLE;\n"
    "TDR 0;\nTIR 0;\nHDR 0;\nHIR 0;\nSIR 6 TDI (02) SMASK (3f);\n");

// The load statements: the SDR lines after the copy of scanload.cnf, which holds the
// chain check's own SDR.
std::vector<std::string> SdrLines(const std::string& svf) {
  std::vector<std::string> lines;
  std::istringstream text(svf);
  bool afterConfig = false;
  for (std::string line; std::getline(text, line);) {
    afterConfig = afterConfig || line.starts_with("//***** End SVF configuration");
    if (afterConfig && line.starts_with("SDR")) lines.push_back(line);
  }
  return lines;
}

// Reads one SDR statement back into the load address and value it carries, checking that
// every bit outside the twenty places is clear and that the comment agrees.
std::pair<int, int> DecodeSdr(const std::string& line) {
  static const std::regex kSdr(
      "SDR 128 TDI \\(([0-9A-F]{32})\\) SMASK\\(F{32}\\);// Output Addr = ([ 0-9a-f]{3}) "
      "Data = ([ 0-9a-f]{3})\r");
  std::smatch parts;
  if (!std::regex_match(line, parts, kSdr)) {
    ADD_FAILURE() << "not an SDR line: " << line;
    return {-1, -1};
  }
  const jtagsim::LoadRegister bits = jtagsim::VectorFromHex(parts[1]);
  EXPECT_FALSE(jtagsim::HasStrayBits(bits)) << "stray bits in " << line;
  const auto [address, value] = jtagsim::DecodeLoadRegister(bits);
  EXPECT_EQ(std::stoi(parts[2].str(), nullptr, 16), address) << line;
  EXPECT_EQ(std::stoi(parts[3].str(), nullptr, 16), value) << line;
  return {address, value};
}

TEST(ScanloadRoundTripTest, FullImageDecodesBackToEveryWord) {
  const std::vector<std::string> words = SampleWords(1024);
  TempDir work;
  WriteFile(work / "prog.hex", HexFile(words));
  WriteFile(work / "scanload.cnf", kConfig);
  const auto result = RunScanload(work.path(), {"prog.hex", "prog.svf"});
  ASSERT_EQ(result.exitStatus, 0) << result.output;

  const std::vector<std::string> sdr = SdrLines(ReadFile(work / "prog.svf"));
  ASSERT_EQ(sdr.size(), 2048u);
  std::vector<int> values;
  for (std::size_t index = 0; index < sdr.size(); ++index) {
    const auto [address, value] = DecodeSdr(sdr[index]);
    ASSERT_EQ(address, static_cast<int>(index)) << "addresses must come in order";
    values.push_back(value);
  }
  for (std::size_t index = 0; index < words.size(); ++index) {
    char text[8];
    std::snprintf(text, sizeof text, "%05X",
                  jtagsim::ProgramWord(values[2 * index], values[2 * index + 1]));
    std::string original = words[index];
    for (char& c : original) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(text, original) << "word " << index;
  }
  EXPECT_TRUE(sdr.back().ends_with("Addr = 7ff Data = 1ff\r"));
}

// The program memory holds 1024 words: an image of more would lose the rest, so it is
// refused, also when a bad word follows; 1024 words load.
TEST(ScanloadImageTest, ImageOfMoreThan1024WordsIsRefused) {
  std::vector<std::string> words = SampleWords(1024);
  TempDir work;
  WriteFile(work / "full.hex", HexFile(words));
  words.push_back("1F00D");
  WriteFile(work / "long.hex", HexFile(words));
  WriteFile(work / "bad.hex", HexFile(words) + "7F00D\r\n");
  WriteFile(work / "scanload.cnf", kConfig);

  ASSERT_EQ(RunScanload(work.path(), {"full.hex", "full.svf"}).exitStatus, 0);
  EXPECT_EQ(SdrLines(ReadFile(work / "full.svf")).size(), 2048u);
  for (const char* name : {"long", "bad"}) {
    const auto result =
        RunScanload(work.path(), {std::string(name) + ".hex", std::string(name) + ".svf"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(result.output.ends_with("\r\nFile input error - " + std::string(name) +
                                        ".hex holds more than 1024 instruction words"))
        << result.output;
    EXPECT_FALSE(std::filesystem::exists(work / (std::string(name) + ".svf")));
  }
}

// Without a pinned date the banner shows the day of the build, in the compiler's form.
TEST(ScanloadBannerTest, BuildDateHasMonthPaddedDayAndYear) {
  TempDir work;
  const auto result = RunScanload(work.path(), {}, {{"SOURCE_DATE_EPOCH", ""}});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(std::regex_match(
      result.output,
      std::regex(
          "\r\n\r\nORVIK Debugger HEX to SVF utility - [^\r\n]+\r\n"
          "Build date (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
          "[ 123][0-9] [0-9]{4} - Version 0\\.4\r\nscanload <input.hex> <output.svf>\r\n\r\n")))
      << result.output;
}

// OpenOCD plays the SVF file with its dummy adapter, as a board's JTAG player would. The
// dummy has no chain behind it (its TDO stays high), so the chain check must stop it; an SVF
// file made from a scanload.cnf of an earlier chainprep, which records no chain, is still
// played to its end.
struct ChainShape {
  const char* name;
  const char* answers;  // counts and lengths after the menu answer
};

// Test logs name a shape by its name rather than by its bytes.
void PrintTo(const ChainShape& shape, std::ostream* out) { *out << shape.name; }

constexpr ChainShape kChainShapes[] = {
    {"Alone", "0 0"},
    {"TwoBeforeOneAfter", "2 1 8 6 5"},
    {"OneBefore", "1 0 16"},
    {"ThreeAfter", "0 3 4 10 5"},
};

constexpr int kFpgaInstructionLengths[] = {6, 10, 14, 6};

test_support::RunResult PlayOnDummy(const std::filesystem::path& work, int irLength,
                                    const std::string& svf) {
  return test_support::Run(
      "/usr/bin/env",
      {"openocd", "-c", "adapter driver dummy", "-c", "adapter speed 1000", "-c",
       "transport select jtag", "-c", "jtag newtap chip tap -irlen " + std::to_string(irLength),
       "-c", "init", "-c", "svf -quiet " + svf, "-c", "shutdown"},
      work);
}

// The line number of the first line of `text` that starts with `head`; 0 for none.
int LineNumberOf(const std::string& text, const std::string& head) {
  std::istringstream lines(text);
  int number = 1;
  for (std::string line; std::getline(lines, line); ++number)
    if (line.starts_with(head)) return number;
  return 0;
}

class OpenOcdPlaysTest : public testing::TestWithParam<std::tuple<int, ChainShape>> {};

TEST_P(OpenOcdPlaysTest, CheckStopsThePlayerWithoutTheChainAndOldConfigPlaysToTheEnd) {
  REQUIRE_TOOL("openocd");
  const auto [choice, shape] = GetParam();
  TempDir work;
  const auto setup = test_support::Run(test_support::ProgramPath("chainprep"), {}, work.path(),
                                       std::to_string(choice) + " " + shape.answers + "\n");
  ASSERT_EQ(setup.exitStatus, 0) << setup.output;
  WriteFile(work / "prog.hex", HexFile(SampleWords(1024)));
  const int irLength = kFpgaInstructionLengths[choice - 1];

  const auto convert = RunScanload(work.path(), {"prog.hex", "prog.svf"});
  ASSERT_EQ(convert.exitStatus, 0) << convert.output;
  EXPECT_EQ(convert.errors, "");
  const int checkLine = LineNumberOf(ReadFile(work / "prog.svf"), "SIR ");
  ASSERT_GT(checkLine, 0);
  const auto stopped = PlayOnDummy(work.path(), irLength, "prog.svf");
  ASSERT_FALSE(stopped.timedOut);
  EXPECT_NE(stopped.exitStatus, 0) << stopped.errors;
  EXPECT_NE(stopped.errors.find("tdo check error at line " + std::to_string(checkLine) + "\n"),
            std::string::npos)
      << stopped.errors;
  EXPECT_NE(stopped.errors.find("svf file programmed failed"), std::string::npos) << stopped.errors;

  // The same scanload.cnf without its record line, as an earlier chainprep wrote it.
  std::string config = ReadFile(work / "scanload.cnf");
  const std::size_t record = config.find("// Chain check, instruction lengths");
  ASSERT_NE(record, std::string::npos);
  config.erase(record, config.find('\n', record) + 1 - record);
  WriteFile(work / "scanload.cnf", config);
  const auto old = RunScanload(work.path(), {"prog.hex", "old.svf"});
  ASSERT_EQ(old.exitStatus, 0) << old.output;
  EXPECT_EQ(old.errors,
            "scanload: scanload.cnf records no chain (an earlier chainprep wrote it), so the SVF "
            "file loads without the chain check; run chainprep again to add it\r\n");
  const auto play = PlayOnDummy(work.path(), irLength, "old.svf");
  ASSERT_FALSE(play.timedOut);
  EXPECT_EQ(play.exitStatus, 0) << play.errors;
  // Nine statements of scanload.cnf, 2048 SDR and the closing SIR: all of them played.
  EXPECT_NE(play.errors.find("svf file programmed successfully for 2058 commands with 0 errors"),
            std::string::npos)
      << play.errors;
}

INSTANTIATE_TEST_SUITE_P(AllFpgasAndChains, OpenOcdPlaysTest,
                         testing::Combine(testing::Values(1, 2, 3, 4),
                                          testing::ValuesIn(kChainShapes)),
                         [](const testing::TestParamInfo<OpenOcdPlaysTest::ParamType>& test) {
                           return "Choice" + std::to_string(std::get<0>(test.param)) +
                                  std::get<1>(test.param).name;
                         });

}  // namespace

namespace {

// An empty SVF name cannot be created: it gets the message for that, before the image is
// even read (a bad word in it is not reported), and nothing is written.
TEST(ScanloadArgumentTest, EmptySvfNameCannotBeOpened) {
  for (const std::string& image : {HexFile(SampleWords(1024)), std::string("7F00D\r\n")}) {
    TempDir work;
    WriteFile(work / "prog.hex", image);
    WriteFile(work / "scanload.cnf", kConfig);
    const auto result = RunScanload(work.path(), {"prog.hex", ""});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(result.output.ends_with("\r\nFile output error - cannot open ")) << result.output;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()),
                            std::filesystem::directory_iterator()),
              2);
  }
}

// Reading /proc/self/mem from its start fails: a file that opens but cannot be read.
TEST(ScanloadReadFailureTest, UnreadableInputsLeaveTheEarlierSvf) {
  struct ReadCase {
    const char* image;
    bool configUnreadable;
    const char* message;
  };
  const ReadCase cases[] = {
      {"/proc/self/mem", false, "File input error - cannot read /proc/self/mem"},
      {"prog.hex", true, "File input error - cannot read scanload.cnf"},
  };
  for (const ReadCase& c : cases) {
    TempDir work;
    WriteFile(work / "prog.hex", HexFile(SampleWords(1024)));
    WriteFile(work / "prog.svf", "// an earlier SVF file\r\n");
    if (c.configUnreadable)
      std::filesystem::create_symlink("/proc/self/mem", work / "scanload.cnf");
    else
      WriteFile(work / "scanload.cnf", kConfig);
    const auto result = RunScanload(work.path(), {c.image, "prog.svf"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(result.output.ends_with(c.message)) << result.output;
    EXPECT_EQ(ReadFile(work / "prog.svf"), "// an earlier SVF file\r\n");
  }
}

}  // namespace

namespace {

// The whole chain as a user runs it: zentar assembles the example program, chainprep sets up
// the board, scanload converts, and every word of the .hex file comes back out of the SVF.
// Played with no board (OpenOCD's dummy adapter), it is refused, not reported as loaded.
TEST(ToolChainTest, AssembledExampleGoesThroughToOpenOcd) {
  REQUIRE_TOOL("openocd");
  TempDir work;
  for (const char* name : {"demo.zas", "ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
    std::filesystem::copy_file(test_support::SourceRoot() / "examples" / name, work / name);
  ASSERT_EQ(
      test_support::Run(test_support::ProgramPath("zentar"), {"demo"}, work.path()).exitStatus, 0);
  const std::string hex = ReadFile(work / "demo.hex");
  ASSERT_EQ(
      test_support::Run(test_support::ProgramPath("chainprep"), {}, work.path(), "2\n1\n1\n8\n5\n")
          .exitStatus,
      0);
  ASSERT_EQ(RunScanload(work.path(), {"demo.hex", "demo.svf"}).exitStatus, 0);

  const std::vector<std::string> sdr = SdrLines(ReadFile(work / "demo.svf"));
  ASSERT_EQ(sdr.size(), 2048u);
  std::string rebuilt;
  for (std::size_t index = 0; index < sdr.size(); index += 2) {
    const int even = DecodeSdr(sdr[index]).second, odd = DecodeSdr(sdr[index + 1]).second;
    char text[8];
    std::snprintf(text, sizeof text, "%05X\r\n", jtagsim::ProgramWord(even, odd));
    rebuilt += text;
  }
  EXPECT_EQ(rebuilt, hex);

  // The dummy adapter has no chain behind it: the player must stop at the chain check.
  const auto play = PlayOnDummy(work.path(), 10, "demo.svf");
  EXPECT_NE(play.exitStatus, 0) << play.errors;
  EXPECT_NE(play.errors.find("tdo check error"), std::string::npos) << play.errors;
  EXPECT_EQ(play.errors.find("programmed successfully"), std::string::npos) << play.errors;
}

}  // namespace

}  // namespace zentar::scanload
