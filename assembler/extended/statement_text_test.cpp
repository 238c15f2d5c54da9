/*
 * Holds SplitStatement and JoinStatement to the plain line cutter, CutLine, on lines without
 * quotes, and then checks by hand the quoted separators, for which the extended cutting has its
 * own rule.
 */
#include "assembler/extended/statement_text.h"

#include <gtest/gtest.h>

#include "assembler/pass1.h"

namespace zentar::assembler::extended {

namespace {

// Lines without quotes are cut as the plain reading cuts them, and a joined statement is
// cut back into the same fields, so the plain passes see what the front end saw.
TEST(StatementText, CutsAsThePlainReadingAndJoinsBack) {
  // The odd shapes matter most here: a third operand, two colons, a colon after the operands, an
  // empty operand on either side of the comma, and a second semicolon inside a comment.
  for (std::string_view line :
       {"start:", ";note", "LOAD s0,01 ;x", "loop:  SUB s3, 01  ; again", "JUMP NZ , loop",
        "ADD s0, s1, s2", "RETURN", "a:b:LOAD", "LOAD s0, x:y", "load s0 , 05;c;d", "LOAD , s1",
        "LOAD s0,", "x: ;c", "ab: LOAD s0, 01"}) {
    const StatementText fields = SplitStatement(line);
    const StatementParts plain = CutLine(line);
    EXPECT_EQ(fields.label, plain.label) << line;
    EXPECT_EQ(fields.instruction, plain.instruction) << line;
    EXPECT_EQ(fields.operand1, plain.operand1) << line;
    EXPECT_EQ(fields.operand2, plain.operand2) << line;
    EXPECT_EQ(fields.comment, plain.comment) << line;
    // Fields are compared, not text, because joining evens out the spacing: "JUMP NZ , loop" comes
    // back as "JUMP NZ, loop".
    const std::string joinedLine = JoinStatement(fields);
    const StatementParts joined = CutLine(joinedLine);
    EXPECT_EQ(joined.label, plain.label) << line;
    EXPECT_EQ(joined.instruction, plain.instruction) << line;
    EXPECT_EQ(joined.operand1, plain.operand1) << line;
    EXPECT_EQ(joined.operand2, plain.operand2) << line;
    EXPECT_EQ(joined.comment, plain.comment) << line;
  }
}

TEST(StatementText, QuotedSeparatorsStayInTheirOperand) {
  const StatementText semicolon = SplitStatement("LOAD s0, ';' ; a ';'");
  EXPECT_EQ(semicolon.operand2, "';'");
  EXPECT_EQ(semicolon.comment, "; a ';'");
  const StatementText comma = SplitStatement("here: COMPARE s1, ','");
  EXPECT_EQ(comma.label, "here");
  EXPECT_EQ(comma.operand1, "s1");
  EXPECT_EQ(comma.operand2, "','");
  // If the quoted colon counted, the label would be "LOAD s0, '".
  EXPECT_EQ(SplitStatement("LOAD s0, ':'").label, "");
  // The text holds '\'' here: the escaped quote mark does not close the literal, so the semicolon
  // after it still starts the comment.
  EXPECT_EQ(SplitStatement("LOAD s0, '\\''  ;q").operand2, "'\\''");
  EXPECT_EQ(SplitStatement("INCLUDE \"a;b,c.zsi\"").operand1, "\"a;b,c.zsi\"");
}

}  // namespace

}  // namespace zentar::assembler::extended
