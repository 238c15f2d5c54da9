#include "assembler/analysis_statements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/pass1.h"
#include "common/text.h"
#include "tests/support/every_line.h"

namespace zentar::assembler {

namespace {

// A part as "text@column-endColumn".
std::string Shown(const AnalysedStatement& statement, ByteSpan part) {
  const SourceSpan span = statement.Span(part);
  return std::string(statement.Text(part)) + "@" + std::to_string(span.column) + "-" +
         std::to_string(span.endColumn);
}

// Label, instruction, both operands and the whole statement, in that order.
std::string Shown(const AnalysedStatement& statement) {
  return Shown(statement, statement.label) + " " + Shown(statement, statement.instruction) + " " +
         Shown(statement, statement.operand1) + " " + Shown(statement, statement.operand2) + " | " +
         Shown(statement, statement.whole);
}

TEST(SourceStatements, EachPartInItsPlaceAndEmptyPartsWhereTheyWouldStand) {
  const struct {
    const char* line;
    const char* parts;
  } cases[] = {
      {"  lab  :  OUTPUT  s1 ,  port  x ; c",
       "lab@3-6 OUTPUT@11-17 s1@19-21 port  x@25-32 | lab  :  OUTPUT  s1 ,  port  x@3-32"},
      // Nothing after the label: the instruction stands at the end of the statement, not
      // after the spaces before the comment.
      {"lab:   ; only a label", "lab@1-4 @5-5 @5-5 @5-5 | lab:@1-5"},
      {"   ; only a comment", "@4-4 @4-4 @4-4 @4-4 | @4-4"},
      {":RETURN", "@1-1 RETURN@2-8 @8-8 @8-8 | :RETURN@1-8"},
      {"a:b:LOAD", "a@1-2 b:LOAD@3-9 @9-9 @9-9 | a:b:LOAD@1-9"},
      {"LOAD , s1", "@1-1 LOAD@1-5 @6-6 s1@8-10 | LOAD , s1@1-10"},
      {"LOAD s0,", "@1-1 LOAD@1-5 s0@6-8 @9-9 | LOAD s0,@1-9"},
      {"JUMP a b ;x", "@1-1 JUMP@1-5 a b@6-9 @9-9 | JUMP a b@1-9"},
      {"ADD s0, 1 ; a: b, c", "@1-1 ADD@1-4 s0@5-7 1@9-10 | ADD s0, 1@1-10"},
      // A TAB is a space; a UTF-8 character is one column.
      {"\tLOAD\ts0,\t01\t; tab", "@2-2 LOAD@2-6 s0@7-9 01@11-13 | LOAD s0, 01@2-13"},
      {"x\xC3\xA9: LOAD s\xC3\xA9, 01",
       "x\xC3\xA9@1-3 LOAD@5-9 s\xC3\xA9@10-12 01@14-16 | x\xC3\xA9: LOAD s\xC3\xA9, 01@1-16"},
  };
  for (const auto& c : cases) {
    SourceStatements source(c.line, false);
    ASSERT_EQ(source.List().size(), 1U) << c.line;
    EXPECT_EQ(Shown(source.List()[0]), c.parts) << c.line;
  }
}

// Every line of up to six characters made of the separators, a space, a TAB and a letter:
// each statement holds the parts PASS 1 cuts from the line, TABs read as spaces.
TEST(SourceStatements, HoldThePartsPass1CutsFromEveryShortLine) {
  test_support::ForEveryLine(" :;,a\t", 1, 6, [](std::string_view line) {
    if (::testing::Test::HasFailure()) return;  // the first wrong cut says enough
    std::string spaced(line);
    std::replace(spaced.begin(), spaced.end(), '\t', ' ');
    const std::string_view trimmed = TrimSpacesView(spaced);
    SourceStatements source(line, true);
    ASSERT_EQ(source.List().size(), trimmed.empty() ? 0U : 1U) << '"' << line << '"';
    if (trimmed.empty()) return;
    const AnalysedStatement& statement = source.List()[0];
    const StatementParts parts = CutLine(trimmed);
    ASSERT_EQ(statement.Text(statement.label), parts.label) << '"' << line << '"';
    ASSERT_EQ(statement.Text(statement.instruction), parts.instruction) << '"' << line << '"';
    ASSERT_EQ(statement.Text(statement.operand1), parts.operand1) << '"' << line << '"';
    ASSERT_EQ(statement.Text(statement.operand2), parts.operand2) << '"' << line << '"';
    ASSERT_EQ(statement.comment, parts.comment) << '"' << line << '"';
  });
}

TEST(SourceStatements, LinesCountedAsAnEditorCountsThem) {
  // A byte-order mark first, CR LF, CR and LF line ends, blank lines of spaces and TABs,
  // and nothing from the end-of-file mark on.
  SourceStatements source("\xEF\xBB\xBF\r\n  \t\r\nA: \rB:\n\nC:\x1A D:\n", false);
  std::vector<std::string> seen;
  for (const AnalysedStatement& statement : source.List())
    seen.push_back(std::string(statement.Text(statement.label)) + "@" +
                   std::to_string(statement.line));
  EXPECT_EQ(seen, (std::vector<std::string>{"A@3", "B@4", "C@6"}));
}

// A source of lone CRs is read in time linear in its length, as one of LFs is; a search
// for LF through the rest of the text on every line takes minutes on this one. The bound
// leaves a wide margin for a slow or loaded machine.
TEST(SourceStatements, ASourceOfLoneCarriageReturnsIsReadInLinearTime) {
  const std::string text = std::string(2'000'000, '\r') + "A:";
  const auto start = std::chrono::steady_clock::now();
  SourceStatements source(text, false);
  const auto taken = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(source.List().size(), 1U);
  EXPECT_EQ(source.List()[0].line, 2'000'001);
  EXPECT_LT(taken, std::chrono::seconds(10));
}

TEST(SourceStatements, CommentsWithoutTrailingSpacesOnlyWhenAskedFor) {
  const char* const text = "lab: ;  a: b, c \t \nLOAD s0, 01\n";
  SourceStatements with(text, true);
  ASSERT_EQ(with.List().size(), 2U);
  EXPECT_EQ(with.List()[0].comment, ";  a: b, c");
  EXPECT_EQ(with.List()[1].comment, "");
  SourceStatements without(text, false);
  ASSERT_EQ(without.List().size(), 2U);
  EXPECT_EQ(without.List()[0].comment, "");
}

}  // namespace

}  // namespace zentar::assembler
