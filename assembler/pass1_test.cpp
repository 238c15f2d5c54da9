#include "assembler/pass1.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/zentar_run_test_support.h"
#include "common/text.h"
#include "tests/support/every_line.h"

namespace zentar::assembler {

namespace {

using namespace zentar_run;

TEST(CutLine, CutsCommentThenLabelThenInstructionThenOperands) {
  const struct {
    std::string line, label, instruction, operand1, operand2, comment;
  } cases[] = {
      {"start:", "start", "", "", "", ""},
      {";note", "", "", "", "", ";note"},
      {"LOAD s0,01 ;x", "", "LOAD", "s0", "01", ";x"},
      {"loop:  SUB s3, 01  ; again", "loop", "SUB", "s3", "01", "; again"},
      {"JUMP NZ , loop", "", "JUMP", "NZ", "loop", ""},
      {"ADD s0, s1, s2", "", "ADD", "s0", "s1, s2", ""},
      {"RETURN", "", "RETURN", "", "", ""},
      {"a:b:LOAD", "a", "b:LOAD", "", "", ""},
      {"LOAD s0, x:y", "LOAD s0, x", "y", "", "", ""},
      {"load s0 , 05;c;d", "", "load", "s0", "05", ";c;d"},
      // Further cases of the same rules.
      {"x: ; a: b, c", "x", "", "", "", "; a: b, c"},
      {"  lab  :  OUTPUT  s1 ,  port  x ;", "lab", "OUTPUT", "s1", "port  x", ";"},
      {":LOAD", "", "LOAD", "", "", ""},
      {"LOAD , s1", "", "LOAD", "", "s1", ""},
      {"JUMP a b", "", "JUMP", "a b", "", ""},
  };
  for (const auto& test : cases) {
    const StatementParts fields = CutLine(test.line);
    EXPECT_EQ(fields.label, test.label) << test.line;
    EXPECT_EQ(fields.instruction, test.instruction) << test.line;
    EXPECT_EQ(fields.operand1, test.operand1) << test.line;
    EXPECT_EQ(fields.operand2, test.operand2) << test.line;
    EXPECT_EQ(fields.comment, test.comment) << test.line;
  }
}

// The cut as its rules read, one search and one trim at a time, against which the one
// walk of CutLine is checked.
StatementParts CutOneRuleAtATime(std::string_view line) {
  StatementParts parts;
  if (const auto semicolon = line.find(';'); semicolon != std::string_view::npos) {
    parts.comment = line.substr(semicolon);
    line = line.substr(0, semicolon);
  }
  if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    parts.label = TrimSpacesView(line.substr(0, colon));
    line = line.substr(colon + 1);
  }
  line = TrimSpacesView(line);
  const auto space = line.find(' ');
  parts.instruction = line.substr(0, space);
  const std::string_view operands = space == std::string_view::npos
                                        ? line.substr(line.size())
                                        : TrimSpacesView(line.substr(space + 1));
  if (const auto comma = operands.find(','); comma != std::string_view::npos) {
    parts.operand1 = TrimSpacesView(operands.substr(0, comma));
    parts.operand2 = TrimSpacesView(operands.substr(comma + 1));
  } else {
    parts.operand1 = operands;
  }
  return parts;
}

// Where a part stands in `line` and how long it is; a part that is not there is (-1, 0).
std::pair<long, std::size_t> PlaceIn(std::string_view line, std::string_view part) {
  if (part.data() == nullptr) return {-1, 0};
  return {static_cast<long>(part.data() - line.data()), part.size()};
}

// Every line of up to seven characters made of the separators, a space, a letter and a
// byte above 127: each part cut as the rules say, in the same place, and the same parts
// missing.
TEST(CutLine, CutsEveryShortLineAsTheRulesOneAtATime) {
  long lines = 0;
  test_support::ForEveryLine(" :;,a\xC3", 0, 7, [&lines](std::string_view line) {
    if (::testing::Test::HasFailure()) return;  // the first wrong cut says enough
    const StatementParts cut = CutLine(line);
    const StatementParts expected = CutOneRuleAtATime(line);
    ++lines;
    const std::string_view names[] = {"label", "instruction", "operand 1", "operand 2", "comment"};
    const std::string_view got[] = {cut.label, cut.instruction, cut.operand1, cut.operand2,
                                    cut.comment};
    const std::string_view wanted[] = {expected.label, expected.instruction, expected.operand1,
                                       expected.operand2, expected.comment};
    for (std::size_t part = 0; part < 5; ++part)
      ASSERT_EQ(PlaceIn(line, got[part]), PlaceIn(line, wanted[part]))
          << names[part] << " of \"" << line << '"';
  });
  EXPECT_EQ(lines, (1679616 - 1) / 5);  // 6^0 + 6^1 + ... + 6^7, none left out
}

// What every variant of the source below must give.
const Lines kEcho = {"start: LOAD s0, 01 ; set   up", "JUMP NZ , start", ";end: of, it"};
const std::string kRecords = CrLfLines(Concat({
    StatementRecord("start", "LOAD", "s0", "01", "; set   up"),
    StatementRecord("", "JUMP", "NZ", "start", ""),
    StatementRecord("", "", "", "", ";end: of, it"),
}));

TEST(Pass1, LineEndsTabsBlankLinesAndEndMarkGiveTheSameStatements) {
  const struct {
    const char* what;
    std::string source;
  } variants[] = {
      {"CR LF", "start: LOAD s0, 01 ; set   up\r\nJUMP NZ , start\r\n;end: of, it\r\n"},
      {"LF", "start: LOAD s0, 01 ; set   up\nJUMP NZ , start\n;end: of, it\n"},
      {"CR", "start: LOAD s0, 01 ; set   up\rJUMP NZ , start\r;end: of, it\r"},
      {"no line end after the last line",
       "start: LOAD s0, 01 ; set   up\r\nJUMP NZ , start\r\n;end: of, it"},
      {"TABs around and inside",
       "\tstart:\tLOAD\ts0, 01 ; set\t\t up\t\nJUMP NZ , start\n"
       "  \t;end: of, it\t \n"},
      {"blank lines of spaces and TABs",
       "\r\n   \r\n\t \t\r\nstart: LOAD s0, 01 ; set   up\n\n\nJUMP NZ , start\n \t \n"
       ";end: of, it\n\t\n"},
      {"text after code 26 is ignored",
       "start: LOAD s0, 01 ; set   up\nJUMP NZ , start\n;end: of, it\n\x1a"
       "LOAD s1, 02\nbad line\n"},
      {"code 26 straight after the last character",
       std::string("start: LOAD s0, 01 ; set   up\nJUMP NZ , start\n;end: of, it\x1a\n") +
           "RETURN\n"},
  };
  for (const auto& variant : variants) {
    Outcome outcome;
    RunOn(outcome, variant.source);
    EXPECT_EQ(Between(outcome.run.output, kPass1Title, kPass2Title), CrLfLines(kEcho))
        << variant.what;
    EXPECT_EQ(outcome.File("pass1.dat"), kRecords) << variant.what;
  }
}

TEST(Pass1, SourceOfBlankLinesOnlyLeavesAnEmptyWorkFileAndPass2FailsWith62) {
  Outcome outcome;
  RunOn(outcome, "   \r\n\t\t\r\n\n \t \n");
  EXPECT_EQ(Between(outcome.run.output, kPass1Title, "Unexpected Error!"),
            CrLfLines({"", "PASS 2 - Testing Instructions", "", "err number =  62 "}));
  EXPECT_TRUE(outcome.Exists("pass1.dat"));
  EXPECT_EQ(outcome.File("pass1.dat"), "");
  EXPECT_EQ(outcome.run.output.find("ZENTAR complete."), std::string::npos);
}

TEST(Pass1, EmptySourceFailsWith62OnTheFirstRead) {
  Outcome outcome;
  RunOn(outcome, "");
  EXPECT_EQ(Between(outcome.run.output, kPass1Title, "Unexpected Error!"),
            CrLfLines({"err number =  62 "}));
  EXPECT_EQ(outcome.run.output.find("PASS 2"), std::string::npos);
  EXPECT_EQ(outcome.run.output.find("ZENTAR complete."), std::string::npos);
}

// Neither line length nor line count is limited; both sources must also go through fast.
TEST(Pass1, HugeCommentLineAndManyLinesGoThrough) {
  const std::string longComment = ";" + std::string(10 * 1024 * 1024, 'c');
  std::string manyLines, manyRecords;
  for (int line = 0; line < 200000; ++line) {
    const std::string comment = "; line " + std::to_string(line);
    manyLines += comment + "\r\n";
    manyRecords += CrLfLines(StatementRecord("", "", "", "", comment));
  }
  const struct {
    const char* what;
    std::string source;
    std::string records;
  } cases[] = {
      {"10 MB comment line", "\t" + longComment + " \r\n",
       CrLfLines(StatementRecord("", "", "", "", longComment))},
      {"200,000 comment lines", manyLines, manyRecords},
  };
  for (const auto& test : cases) {
    const auto started = std::chrono::steady_clock::now();
    Outcome outcome;
    RunOn(outcome, test.source, true);
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
            .count();
    EXPECT_EQ(outcome.run.exitStatus, 0) << test.what;
    EXPECT_NE(outcome.run.output.find("\r\nZENTAR successful.\r\n"), std::string::npos)
        << test.what;
    EXPECT_LT(seconds, 60) << test.what;
    // Compared as a flag: a failure message must not print megabytes.
    EXPECT_TRUE(outcome.File("pass1.dat") == test.records) << test.what;
  }
}

// A line of several long parts is cut as any other, its TABs made blanks, and the lines
// after it are read on from where it ends.
TEST(Pass1, ALineOfSeveralLongPartsIsCutWhole) {
  const std::string half(1 << 20, 'a');
  const std::string second(2 << 20, 'b');
  const std::string comment = ";" + std::string(2 << 20, 'c');
  Outcome outcome;
  RunOn(outcome,
        " \tx: LOAD " + half + "\t" + half + " , " + second + " " + comment + " \t\r\nJUMP x\r\n");
  const std::string expected = CrLfLines(Concat({
      StatementRecord("x", "LOAD", half + " " + half, second, comment),
      StatementRecord("", "JUMP", "x", "", ""),
  }));
  // Compared as a flag: a failure message must not print megabytes.
  EXPECT_TRUE(outcome.File("pass1.dat") == expected);
}

}  // namespace

}  // namespace zentar::assembler
