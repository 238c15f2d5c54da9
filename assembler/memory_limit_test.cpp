// zentar holds its longest line about once, whatever part of a statement makes it long: a
// source with a 100 MB line of each kind gets through (or to its error message) within
// one and a half times that, also a long name that a table keeps (a label, a CONSTANT or
// NAMEREG name), and below the line's own size memory runs out as failure 7.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/resource_limits.h"
#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace {

constexpr std::size_t kLineBytes = 100'000'000;

// A source whose statement `before`, a run of `fill`, then `after` is kLineBytes long,
// between short lines; written a piece at a time. With a `middle`, the run is cut in two
// halves around it. `outcome` is in the last lines of the console output.
struct LongLine {
  std::string kind;
  std::string before;
  char fill;
  std::string after;
  std::string outcome;
  std::string middle = {};
};

void WriteFill(std::ofstream& source, char fill, std::size_t count) {
  const std::string piece(1 << 20, fill);
  for (std::size_t left = count; left > 0; left -= std::min(left, piece.size()))
    source.write(piece.data(), static_cast<std::streamsize>(std::min(left, piece.size())));
}

void WriteSourceWithLongLine(const test_support::TempDir& dir, const LongLine& line) {
  std::ofstream source(dir / "long.zas", std::ios::binary);
  source << "start: LOAD s0, 01\r\n" << line.before;
  const std::size_t fill = kLineBytes - line.before.size() - line.middle.size() - line.after.size();
  if (line.middle.empty()) {
    WriteFill(source, line.fill, fill);
  } else {
    WriteFill(source, line.fill, fill / 2);
    source << line.middle;
    WriteFill(source, line.fill, fill - fill / 2);
  }
  source << line.after << "\r\nJUMP start\r\n";
  for (const char* form : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
    std::filesystem::copy_file(test_support::SourceRoot() / "examples" / form, dir / form);
}

test_support::LimitedRun AssembleUnder(const test_support::TempDir& dir, std::size_t limit) {
  return test_support::RunUnderAddressLimit(test_support::ProgramPath("zentar"), {"long"},
                                            dir.path(), limit);
}

const std::string kSuccess = "\r\nZENTAR successful.\r\n";

void PrintTo(const LongLine& line, std::ostream* out) { *out << line.kind; }

class ZentarMemory : public testing::TestWithParam<LongLine> {};

TEST_P(ZentarMemory, ALongLineNeedsAtMostHalfAsMuchAgain) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  test_support::TempDir dir;
  WriteSourceWithLongLine(dir, GetParam());
  const test_support::LimitedRun run = AssembleUnder(dir, kLineBytes / 2 * 3);
  const std::string& end = run.outputEnd;
  const std::string shown = end.substr(end.size() - std::min<std::size_t>(end.size(), 1500));
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(end.find("Out of memory"), std::string::npos) << shown;
  EXPECT_NE(end.find(GetParam().outcome), std::string::npos) << shown;
  const bool succeeds = GetParam().outcome == kSuccess;
  EXPECT_EQ(run.exitStatus, succeeds ? 0 : 1) << shown;
  if (succeeds) {
    EXPECT_TRUE(std::filesystem::exists(dir / "long.hex"));
    // The long part reaches the reformatted source, unless it is the blanks it drops.
    const LongLine& line = GetParam();
    if (line.fill != ' ') {
      EXPECT_GT(std::filesystem::file_size(dir / "long.fmt"),
                kLineBytes - line.before.size() - line.after.size());
    }
  } else {
    EXPECT_NE(end.find("\r\n\r\nPlease correct and try again.\r\n"), std::string::npos) << shown;
  }
}

// Every message names the long text in full, so its last characters come before the
// message's further lines.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfLine, ZentarMemory,
    testing::Values(
        LongLine{"Comment", ";", 'c', "", kSuccess},
        LongLine{"BlanksAfterAStatement", "LOAD s1, 02", ' ', "", kSuccess},
        LongLine{"SecondOperand", "LOAD s0, ", 'c', "",
                 "ccc\r\n        It does not match a valid register name, constant label\r\n"},
        LongLine{"FirstOperand", "LOAD ", 'c', ", 01",
                 "ccc\r\n        Default register names are in the range 's0' to 'sF'.\r\n"},
        LongLine{"UnknownMnemonic", "", 'c', " s0, 01", "CCC is not a valid instruction.\r\n"},
        LongLine{
            "JumpTarget", "JUMP ", 'c', "",
            "ccc\r\n\r\n        Provide a correct absolute address in range 000 to 3FF or\r\n"},
        LongLine{"FlagCondition", "JUMP ", 'c', ", start",
                 "ccc\r\n        Valid flag conditions are 'Z', 'NZ', 'C' and 'NC.\r\n"},
        LongLine{"StoreAddress", "FETCH s0, ", 'c', "",
                 "ccc\r\n        This does not match a valid constant label or absolute store "
                 "address.\r\n"},
        LongLine{"LabelWithABadCharacter", "", 'c', "-x: LOAD s0, 01",
                 "ccc-x\r\n        Valid characters are \r\n"},
        LongLine{"TwoOperandsOfHalfTheLine", "LOAD ", 'c', "",
                 "ccc\r\n        It does not match a valid register name, constant label\r\n",
                 ", "},
        // Names the tables keep; a CONSTANT's and a NAMEREG's name is its value too.
        LongLine{"Label", "", 'c', ": LOAD s1, 02", kSuccess},
        LongLine{"ConstantName", "CONSTANT ", 'c', ", 01", kSuccess},
        LongLine{"NameregName", "NAMEREG s1, ", 'c', "", kSuccess}),
    [](const testing::TestParamInfo<LongLine>& line) { return line.param.kind; });

TEST(ZentarMemoryLimit, RunningOutOfMemoryIsFailure7) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  test_support::TempDir dir;
  WriteSourceWithLongLine(dir, {"Comment", ";", 'c', "", kSuccess});
  const test_support::LimitedRun run = AssembleUnder(dir, kLineBytes / 2);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.outputEnd.find("\r\nEXECUTE FAILURE - ZENTAR Out of memory.\r\n"),
            std::string::npos)
      << run.outputEnd;
}

}  // namespace

}  // namespace zentar::assembler
