/*
 * Checks the annotation parser on short in-memory sources, so no files are read. One test runs a
 * table of sources that must give exact diagnostic lines and no problems; the other gives a source
 * whose column cannot be found and expects the reverse.
 */
#include "tests/diagnostics/annotations.h"

#include <gtest/gtest.h>

namespace zentar::test_support {

namespace {

using Lines = std::vector<std::string>;

TEST(ExpectedFromAnnotations, LineAndColumnOfEachAnnotation) {
  // In "LOAD sA, A" the A's at columns 3 and 7 are parts of longer words, so 'A' resolves to
  // column 10. In the TAB case x is the eleventh byte but column 10, because the two-byte
  // character counts once.
  const struct {
    const char* name;
    const char* source;
    // Compared whole, so order matters and an empty list means the source must give no
    // diagnostics.
    Lines expected;
  } cases[] = {
      {"column of the quoted text",
       "start: LOAD s0, 01\n  JUMP strat ; error: 'strat' is not a line label\n",
       {"p.zas:2:8: error: 'strat' is not a line label"}},
      {"a quoted text not in the line is passed over",
       "ADD s2, 01 ; error: 'tmp' is 's2' now\n",
       {"p.zas:1:5: error: 'tmp' is 's2' now"}},
      {"only as a word of its own, not inside a longer name",
       "LOAD sA, A ; error: 'A' is wrong\n",
       {"p.zas:1:10: error: 'A' is wrong"}},
      {"a text that begins or ends with a sign",
       "INPUT s0, (s10) ; error: '(s10)' does not name a register\n",
       {"p.zas:1:11: error: '(s10)' does not name a register"}},
      {"the column given",
       "loop LOAD s0, 01 ; error@1: no quotes here\n",
       {"p.zas:1:1: error: no quotes here"}},
      {"two on a line, a plain comment before them, warnings",
       "SR0 , s1 ; shifts ; error@1: first ; warning: 's1' second; with a semicolon \n",
       {"p.zas:1:1: error: first", "p.zas:1:7: warning: 's1' second; with a semicolon"}},
      {"every kind of line end",
       "; one\r\n; two\rJUMP x ; error: 'x' is not\n\nRETURN ; warning@1: w\r",
       {"p.zas:3:6: error: 'x' is not", "p.zas:5:1: warning: w"}},
      {"a TAB and a UTF-8 character are one column each",
       "\t\xC3\xA9: JUMP x ; error: 'x' is not\n",
       {"p.zas:1:10: error: 'x' is not"}},
      {"comments without annotations", "; error is not an annotation\nLOAD s0, 01 ; fine\n", {}},
  };
  for (const auto& c : cases) {
    const ExpectedDiagnostics expected = ExpectedFromAnnotations("p.zas", c.source);
    EXPECT_EQ(expected.lines, c.expected) << c.name;
    EXPECT_EQ(expected.problems, Lines{}) << c.name;
  }
}

TEST(ExpectedFromAnnotations, AColumnThatCannotBeToldIsAProblem) {
  // RET occurs only inside RETURN, so no word of its own matches.
  const ExpectedDiagnostics expected =
      ExpectedFromAnnotations("p.zas", "LOAD s0\n  RETURN ; error: 'RET' is too short\n");
  EXPECT_EQ(expected.lines, Lines{});
  // Stops the test here if the list is empty, since problems[0] is read next.
  ASSERT_EQ(expected.problems.size(), 1U);
  // Only the file and line are pinned; the wording of the problem may change freely.
  EXPECT_NE(expected.problems[0].find("p.zas:2:"), std::string::npos) << expected.problems[0];
}

}  // namespace

}  // namespace zentar::test_support
