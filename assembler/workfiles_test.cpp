/*
 * Checks the exact bytes a RecordWriter leaves for each work file, the failure raised for an empty
 * list of statements, and the one-line console form. The writer tests run in the working-directory
 * fixture because the files have fixed names, and they read a file back only after Close. The
 * other two tests use plain TEST.
 */
#include "assembler/workfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assembler/state.h"
#include "common/failure.h"
#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace {

using WorkFilesTest = test_support::WorkingDirectoryTest;

// The values fill the members in declaration order, so a field added or moved in FieldRecord
// shifts them. The blanks, commas, colon and semicolons inside them would show up a writer that
// trims or splits a value. Both IsOperand flags stay false, so the operand values come from
// op1Value and op2Value.
FieldRecord EveryFieldSet() {
  return {"3FF", "  lab el ", "LOAD", " s0 , x ", "sA", "  ", "01", "; a: b, c ; d"};
}

TEST_F(WorkFilesTest, EachFileHasItsOwnTagsAndFieldOrder) {
  const struct {
    WorkFile file;
    const char* bytes;
  } cases[] = {
      {WorkFile::Pass1,
       "      LABEL-  lab el \r\nINSTRUCTION-LOAD\r\n   OPERAND1- s0 , x \r\n   OPERAND2-  \r\n"
       "    COMMENT-; a: b, c ; d\r\n"},
      {WorkFile::Pass3,
       "    ADDRESS-3FF\r\n      LABEL-  lab el \r\nINSTRUCTION-LOAD\r\n   OPERAND1- s0 , x \r\n"
       "   OPERAND2-  \r\n    COMMENT-; a: b, c ; d\r\n"},
      {WorkFile::Pass4,
       "    ADDRESS-3FF\r\n      LABEL-  lab el \r\nINSTRUCTION-LOAD\r\n   OPERAND1- s0 , x \r\n"
       "  OP1 VALUE-sA\r\n   OPERAND2-  \r\n  OP2 VALUE-01\r\n    COMMENT-; a: b, c ; d\r\n"},
      {WorkFile::Pass5,
       // the display texts made from the fields
       "    ADDRESS-3FF\r\n      LABEL-  lab el \r\n  FORMATTED-LOAD  s0 , x ,   \r\n"
       "  LOGFORMAT-LOAD  s0 , x [sA],   [01]\r\nINSTRUCTION-LOAD\r\n   OPERAND1- s0 , x \r\n"
       "  OP1 VALUE-sA\r\n   OPERAND2-  \r\n  OP2 VALUE-01\r\n    COMMENT-; a: b, c ; d\r\n"},
  };
  for (const auto& [file, bytes] : cases) {
    RecordWriter writer(file);
    writer.Write(EveryFieldSet());
    writer.Close();
    EXPECT_EQ(test_support::ReadFile(WorkFileName(file)), bytes) << WorkFileName(file);
  }
  // Only the name is checked here; the next test covers the bytes of this file.
  EXPECT_STREQ(WorkFileName(WorkFile::Pass2), "pass2.dat");
}

TEST_F(WorkFilesTest, CommentOnlyRecordHasBareTags) {
  RecordWriter writer(WorkFile::Pass2);
  FieldRecord comment;
  comment.comment = ";note";
  writer.Write(comment);
  writer.Close();
  EXPECT_EQ(
      test_support::ReadFile("pass2.dat"),
      "      LABEL-\r\nINSTRUCTION-\r\n   OPERAND1-\r\n   OPERAND2-\r\n    COMMENT-;note\r\n");
}

TEST(RequireStatements, NoneIsAReadPastTheEndOfTheFileTheyCameIn) {
  try {
    RequireStatements({}, WorkFile::Pass1);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failed) {
    EXPECT_EQ(failed.number, failure::kInputPastEnd);
    EXPECT_EQ(failed.path, "pass1.dat");
  }
  // One record is enough even with all its fields empty: the count matters, not the content.
  EXPECT_NO_THROW(RequireStatements({FieldRecord{}}, WorkFile::Pass1));
}

// A label brings its ": " even with nothing after it, and operand2 its ", " even without an
// operand1. The comment is joined on without a blank.
TEST(DisplayLine, JoinsTheFieldsOfAStatement) {
  const struct {
    const char *label, *instruction, *operand1, *operand2, *comment, *expected;
  } cases[] = {
      {"loop", "LOAD", "s0", "01", ";count", "loop: LOAD s0, 01;count"},
      {"start", "", "", "", "", "start: "},
      {"", "", "", "", ";note", ";note"},
      {"", "JUMP", "", "loop", "", "JUMP, loop"},
      {"", "RETURN", "", "", "", "RETURN"},
      {"a", "SR0", "s1", "", "; x, y", "a: SR0 s1; x, y"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayLine(c.label, c.instruction, c.operand1, c.operand2, c.comment), c.expected);
}

}  // namespace

}  // namespace zentar::assembler
