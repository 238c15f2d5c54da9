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

FieldRecord EveryFieldSet() {
  return {"3FF", "  lab el ", "LOAD",          " s0 , x ", "sA",
          "  ",  "01",        "; a: b, c ; d", "LOAD s0",  "LOAD s0[sA]"};
}

TEST_F(WorkFilesTest, RecordKeepsInnerAndSurroundingSpacesThroughWriteAndRead) {
  const FieldRecord written = EveryFieldSet();
  RecordWriter writer(WorkFile::Pass5);
  writer.Write(written);
  writer.Write(FieldRecord{});
  writer.Close();

  AssemblerState state;
  RecordReader reader(WorkFile::Pass5, state);
  const FieldRecord read = reader.Read();
  EXPECT_FALSE(reader.AtEnd());
  const FieldRecord empty = reader.Read();
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(read.address, written.address);
  EXPECT_EQ(read.label, written.label);
  EXPECT_EQ(read.instruction, written.instruction);
  EXPECT_EQ(read.operand1, written.operand1);
  EXPECT_EQ(read.op1Value, written.op1Value);
  EXPECT_EQ(read.operand2, written.operand2);
  EXPECT_EQ(read.op2Value, written.op2Value);
  EXPECT_EQ(read.comment, written.comment);
  EXPECT_EQ(read.formatted, written.formatted);
  EXPECT_EQ(read.logFormat, written.logFormat);
  EXPECT_EQ(empty.label, "");
  EXPECT_EQ(empty.comment, "");
}

// Records are read back into one record whose strings are used again: a field that
// crosses the 64 KiB read buffer must arrive whole, and a later, shorter record must not
// keep anything of the one before, also in fields its file does not hold.
TEST_F(WorkFilesTest, ReadingIntoOneRecordAcrossTheReadBufferLeavesNothingBehind) {
  FieldRecord longOne = EveryFieldSet();
  longOne.comment = ";" + std::string(70000, 'c') + "\r";
  longOne.label = std::string(40000, 'l');
  RecordWriter writer(WorkFile::Pass3);
  writer.Write(longOne);
  writer.Write(FieldRecord{"001", "x", "", "", "", "", "", "", "", ""});
  writer.Close();

  AssemblerState state;
  RecordReader reader(WorkFile::Pass3, state);
  FieldRecord record = EveryFieldSet();
  reader.Read(record);
  EXPECT_EQ(record.label, longOne.label);
  EXPECT_EQ(record.comment, longOne.comment);  // only the CR of the line end is dropped
  EXPECT_EQ(record.operand1, longOne.operand1);
  EXPECT_EQ(record.op1Value, "");  // not held by pass3.dat
  EXPECT_EQ(record.formatted, "");
  reader.Read(record);
  EXPECT_EQ(record.address, "001");
  EXPECT_EQ(record.label, "x");
  EXPECT_EQ(record.instruction, "");
  EXPECT_EQ(record.comment, "");
  EXPECT_TRUE(reader.AtEnd());
}

// Short records of many lengths, read into one record, so that the buffer's end falls in
// many places of a field line: in a tag, in a value, between CR and LF, after a line.
TEST_F(WorkFilesTest, ManyRecordsAcrossTheReadBufferArriveWhole) {
  const auto recordNumber = [](int number) {
    FieldRecord record = EveryFieldSet();
    record.label =
        std::string("l").append(std::to_string(number));  // not "l" + ...: g++ 12 warns wrongly
    record.comment = std::string(static_cast<std::size_t>(number % 37), ';');
    return record;
  };
  RecordWriter writer(WorkFile::Pass4);
  constexpr int kRecords = 4000;
  for (int number = 0; number < kRecords; ++number) writer.Write(recordNumber(number));
  writer.Close();

  AssemblerState state;
  RecordReader reader(WorkFile::Pass4, state);
  FieldRecord record;
  for (int number = 0; number < kRecords; ++number) {
    reader.Read(record);
    const FieldRecord expected = recordNumber(number);
    ASSERT_EQ(record.label, expected.label);
    ASSERT_EQ(record.comment, expected.comment) << record.label;
    ASSERT_EQ(record.op2Value, expected.op2Value) << record.label;
    ASSERT_EQ(record.operand1, expected.operand1) << record.label;
  }
  EXPECT_TRUE(reader.AtEnd());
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
       "    ADDRESS-3FF\r\n      LABEL-  lab el \r\n  FORMATTED-LOAD s0\r\n"
       "  LOGFORMAT-LOAD s0[sA]\r\nINSTRUCTION-LOAD\r\n   OPERAND1- s0 , x \r\n"
       "  OP1 VALUE-sA\r\n   OPERAND2-  \r\n  OP2 VALUE-01\r\n    COMMENT-; a: b, c ; d\r\n"},
  };
  for (const auto& [file, bytes] : cases) {
    RecordWriter writer(file);
    writer.Write(EveryFieldSet());
    writer.Close();
    EXPECT_EQ(test_support::ReadFile(WorkFileName(file)), bytes) << WorkFileName(file);
  }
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

int FailureOfFirstRead(WorkFile file, Stage stage) {
  AssemblerState state;
  state.stage = stage;
  try {
    RecordReader reader(file, state);
    reader.Read();
  } catch (const Failure& failed) {
    return failed.number;
  }
  return 0;
}

TEST_F(WorkFilesTest, ReadingFailures) {
  test_support::WriteFile("pass1.dat", "");
  EXPECT_EQ(FailureOfFirstRead(WorkFile::Pass1, Stage::Cleanup), failure::kInputPastEnd);
  // A work file that has gone missing is passed over when opened; reading it is failure 52.
  EXPECT_EQ(FailureOfFirstRead(WorkFile::Pass4, Stage::Cleanup), failure::kBadFileNameOrNumber);
  EXPECT_EQ(FailureOfFirstRead(WorkFile::Pass4, Stage::VTemplate), failure::kFileNotFound);
  // A line shorter than its tag holds an empty value.
  test_support::WriteFile("pass2.dat",
                          "x\r\nINSTRUCTION-LOAD\r\n\n   OPERAND2-y\r\n    COMMENT-\r\n");
  {
    AssemblerState state;
    RecordReader reader(WorkFile::Pass2, state);
    const FieldRecord record = reader.Read();
    EXPECT_EQ(record.label, "");
    EXPECT_EQ(record.instruction, "LOAD");
    EXPECT_EQ(record.operand1, "");
    EXPECT_EQ(record.operand2, "y");
  }
  // A record cut short is a read past the end.
  test_support::WriteFile("pass2.dat", "      LABEL-x\r\nINSTRUCTION-LOAD\r\n");
  EXPECT_EQ(FailureOfFirstRead(WorkFile::Pass2, Stage::Cleanup), failure::kInputPastEnd);
}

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
