#include "assembler/pass5.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assembler/state.h"
#include "assembler/work_files_fixture.h"
#include "assembler/workfiles.h"
#include "common/failure.h"
#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Runs each test in a fresh working directory, where the pass leaves its files.
class Pass5Test : public WorkFilesPassTest {
 protected:
  void HandOn(const std::vector<FieldRecord>& records) { statements_ = records; }

  void AddLabels(const std::vector<LabelEntry>& labels) {
    for (const LabelEntry& label : labels) state_.labelTable.push_back(label);
  }

  // Runs the pass and returns what it printed.
  std::string RunPass() {
    return test_support::CaptureConsole([&] { RunPass5(state_, statements_); });
  }

  std::string Reformatted() { return test_support::ReadFile(dir_ / "demo.fmt"); }
};

// The program of the reformatting example, as PASS 4 resolves it:
//   CONSTANT max, 3f ;limit / namereg s0,count / start: load count,00 /
//   loop: add count, 01  ; step / compare count,max / jump nz,loop / ; end / jump start
const std::vector<FieldRecord> kExample = {
    Resolved("000", "", "CONSTANT", "max", "max", "3F", "3F", ";limit"),
    Resolved("000", "", "NAMEREG", "s0", "s0", "count", "count", ""),
    Resolved("000", "start", "LOAD", "count", "s0", "00", "00", ""),
    Resolved("001", "loop", "ADD", "count", "s0", "01", "01", "; step"),
    Resolved("002", "", "COMPARE", "count", "s0", "max", "3F", ""),
    Resolved("003", "", "JUMP", "NZ", "NZ", "loop", "001", ""),
    Resolved("004", "", "", "", "", "", "", "; end"),
    Resolved("004", "", "JUMP", "start", "000", "", "", ""),
};

TEST_F(Pass5Test, ReformatsTheExampleProgramInThreeColumns) {
  HandOn(kExample);
  AddLabels({{"start", "000"}, {"loop", "001"}});
  // Widths of an earlier measurement must not survive into this one.
  state_.longestFormatted = 99;
  state_.longestLogFormat = 99;

  const std::string console = RunPass();

  EXPECT_EQ(console, test_support::CrLfLines(
                         {"", "PASS 5 - Writing reformatted ZAS file", "           demo.fmt", ""}));
  EXPECT_EQ(Reformatted(),
            test_support::CrLfLines({"       CONSTANT max, 3F   ;limit", "       NAMEREG s0, count",
                                     "start: LOAD count, 00", " loop: ADD count, 01      ; step",
                                     "       COMPARE count, max", "       JUMP NZ, loop",
                                     "       ; end", "       JUMP start"}));
  EXPECT_EQ(state_.longestLabel, 5u);
  EXPECT_EQ(state_.longestFormatted, 18u);  // COMPARE count, max
  EXPECT_EQ(state_.longestLogFormat, 26u);  // COMPARE count[s0], max[3F]
}

TEST_F(Pass5Test, Pass5DatAddsBothTextsAfterTheLabel) {
  HandOn({kExample[4], kExample[6]});
  RunPass();
  EXPECT_EQ(
      test_support::ReadFile(dir_ / "pass5.dat"),
      test_support::CrLfLines(
          {"    ADDRESS-002", "      LABEL-", "  FORMATTED-COMPARE count, max",
           "  LOGFORMAT-COMPARE count[s0], max[3F]", "INSTRUCTION-COMPARE", "   OPERAND1-count",
           "  OP1 VALUE-s0", "   OPERAND2-max", "  OP2 VALUE-3F", "    COMMENT-",
           // a comment-only line: both texts empty
           "    ADDRESS-004", "      LABEL-", "  FORMATTED-", "  LOGFORMAT-", "INSTRUCTION-",
           "   OPERAND1-", "  OP1 VALUE-", "   OPERAND2-", "  OP2 VALUE-", "    COMMENT-; end"}));
}

TEST_F(Pass5Test, ProgramWithoutLabelsStartsEveryLineWithTwoSpaces) {
  HandOn({Resolved("000", "", "", "", "", "", "", ";only a comment"),
          Resolved("000", "", "INPUT", "s0", "s0", "(s1)", "(s1)", ";read"),
          Resolved("001", "", "RETURN", "", "", "", "", "")});
  RunPass();
  EXPECT_EQ(state_.longestLabel, 0u);
  EXPECT_EQ(Reformatted(),
            test_support::CrLfLines({"  ;only a comment", "  INPUT s0, (s1) ;read", "  RETURN"}));
}

TEST_F(Pass5Test, LabelsOfDifferentLengthsLineUpOnTheirColons) {
  HandOn({Resolved("000", "a", "", "", "", "", "", ""),
          Resolved("000", "middle", "", "", "", "", "", ";label and comment"),
          Resolved("000", "", "", "", "", "", "", ";comment alone"),
          Resolved("000", "longest", "ENABLE", "INTERRUPT", "INTERRUPT", "", "", ";on"),
          Resolved("001", "", "ADDRESS", "3C0", "3C0", "", "", "; moved"),
          Resolved("3C0", "", "INST", "3FFFF", "3FFFF", "", "", "")});
  // The width comes from the label table, which may hold a label longer than any shown.
  AddLabels({{"a", "000"}, {"middle", "000"}, {"longest", "000"}});
  RunPass();
  EXPECT_EQ(Reformatted(),
            test_support::CrLfLines({"      a: ", " middle: ;label and comment",
                                     "         ;comment alone", "longest: ENABLE INTERRUPT ;on",
                                     "         ADDRESS 3C0      ; moved", "         INST 3FFFF"}));
  EXPECT_EQ(state_.longestFormatted, 16u);
}

struct DisplayCase {
  FieldRecord record;
  std::string formatted;
  std::string logFormat;
};

// Brackets appear exactly where a name was resolved to a different value text.
TEST(DisplayTexts, BracketTheResolvedValuesOnly) {
  const std::vector<DisplayCase> cases = {
      {Resolved("", "", "LOAD", "count", "s0", "00", "00", ""), "LOAD count, 00",
       "LOAD count[s0], 00"},
      {Resolved("", "", "COMPARE", "count", "s0", "max", "3F", ""), "COMPARE count, max",
       "COMPARE count[s0], max[3F]"},
      {Resolved("", "", "JUMP", "NZ", "NZ", "loop", "001", ""), "JUMP NZ, loop",
       "JUMP NZ, loop[001]"},
      {Resolved("", "", "JUMP", "start", "000", "", "", ""), "JUMP start", "JUMP start[000]"},
      {Resolved("", "", "INPUT", "s0", "s0", "(s1)", "(s1)", ""), "INPUT s0, (s1)",
       "INPUT s0, (s1)"},
      {Resolved("", "", "INPUT", "s0", "s0", "(port)", "(s3)", ""), "INPUT s0, (port)",
       "INPUT s0, (port)[(s3)]"},
      {Resolved("", "", "ADD", "sA", "sA", "sB", "sB", ""), "ADD sA, sB", "ADD sA, sB"},
      {Resolved("", "", "NAMEREG", "s3", "s3", "port", "port", ""), "NAMEREG s3, port",
       "NAMEREG s3, port"},
      {Resolved("", "", "RETURNI", "ENABLE", "ENABLE", "", "", ""), "RETURNI ENABLE",
       "RETURNI ENABLE"},
      {Resolved("", "", "RETURN", "", "", "", "", ""), "RETURN", "RETURN"},
      {Resolved("", "loop", "", "", "", "", "", ";x"), "", ""},
      // an empty first operand beside a second one
      {Resolved("", "", "LOAD", "", "", "01", "01", ""), "LOAD, 01", "LOAD, 01"},
  };
  for (const DisplayCase& c : cases) {
    EXPECT_EQ(FormattedText(c.record), c.formatted);
    EXPECT_EQ(LogFormatText(c.record), c.logFormat);
  }
}

// A value that is its long operand is written as the operand, in the record and in both
// texts. The records cross the write buffer after a first one of many lengths, so that one
// of them meets the buffer's end at each place of a record: a bound of the room a record
// needs that left out such a value would overrun the buffer there.
TEST_F(Pass5Test, LongOperandsThatAreTheirOwnValuesAreWrittenWhole) {
  const std::string name(300, 'k');
  FieldRecord constant = Resolved("000", "", "CONSTANT", name, "", "01", "01", "");
  constant.op1IsOperand = true;
  const std::string constantRecord =
      "    ADDRESS-000\r\n      LABEL-\r\n  FORMATTED-CONSTANT " + name +
      ", 01\r\n  LOGFORMAT-CONSTANT " + name + ", 01\r\nINSTRUCTION-CONSTANT\r\n" + "   OPERAND1-" +
      name + "\r\n  OP1 VALUE-" + name + "\r\n   OPERAND2-01\r\n  OP2 VALUE-01\r\n    COMMENT-\r\n";
  for (std::size_t first = 1; first < constantRecord.size(); first += 200) {
    const std::string comment = ";" + std::string(first, 'c');
    std::vector<FieldRecord> records = {Resolved("000", "", "", "", "", "", "", comment)};
    std::string expected =
        "    ADDRESS-000\r\n      LABEL-\r\n  FORMATTED-\r\n  LOGFORMAT-\r\nINSTRUCTION-\r\n"
        "   OPERAND1-\r\n  OP1 VALUE-\r\n   OPERAND2-\r\n  OP2 VALUE-\r\n    COMMENT-" +
        comment + "\r\n";
    for (int number = 0; number < 60; ++number) {
      records.push_back(constant);
      expected += constantRecord;
    }
    HandOn(records);
    RunPass();
    ASSERT_EQ(test_support::ReadFile(dir_ / "pass5.dat"), expected) << first;
  }
  EXPECT_EQ(state_.longestLogFormat, std::string("CONSTANT , 01").size() + name.size());
}

TEST_F(Pass5Test, NoStatementsIsAReadPastTheEnd) {
  EXPECT_EQ(test_support::RunCapturingConsole([&] { RunPass5(state_, statements_); }).failureNumber,
            failure::kInputPastEnd);
}

}  // namespace

}  // namespace zentar::assembler
