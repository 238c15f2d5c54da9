/*
 * Fills a memory image word by word, runs the pass and compares the script it writes line by line.
 * The image starts as all zero words, so a test puts in just the words it wants to see. The
 * conversion from five hexadecimal digits is tested on its own first, as each number in the script
 * comes from it.
 */
#include "assembler/pass10.h"

#include <gtest/gtest.h>

#include "assembler/memory_files_fixture.h"
#include "assembler/memory_words.h"

namespace zentar::assembler {

namespace {

using Pass10Test = MemoryFilesTest;

// Four blanks open a row: three of indent and one in the sign position of the first number.
const std::string kZeroRow = "    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ...";

TEST(Hex5ToLongTest, ReadsFiveUpperCaseDigits) {
  EXPECT_EQ(Hex5ToLong("00000"), 0);
  EXPECT_EQ(Hex5ToLong("2A000"), 172032);
  EXPECT_EQ(Hex5ToLong("34000"), 212992);
  EXPECT_EQ(Hex5ToLong("3FFFF"), 262143);
  EXPECT_EQ(Hex5ToLong("0000A"), 10);
}

TEST_F(Pass10Test, ScriptLayoutAndRowExample) {
  Put(0x000, "2A000");
  Put(0x001, "34000");
  Put(0x002, "3FFFF");
  Put(0x3F0, "00010");
  Put(0x3FF, "0000A");
  EXPECT_EQ(test_support::CaptureConsole([&] { RunPass10(state_); }),
            "PASS 10 - Writing Modelsmith memory definition file\r\n"
            "           prog.m\r\n"
            "\r\n");
  const auto lines = Lines("prog.m");
  // Two opening lines, 1024 / 16 = 64 rows and three closing lines make 69.
  ASSERT_EQ(lines.size(), 69u);
  EXPECT_EQ(lines[0], "function bits = fill_prog_program_store()");
  EXPECT_EQ(lines[1], "  bits = [ ...");
  EXPECT_EQ(lines[2], "    172032, 212992, 262143, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ...");
  for (std::size_t row = 1; row < 63; ++row) EXPECT_EQ(lines[2 + row], kZeroRow) << row;
  EXPECT_EQ(lines[65], "    16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, ...");
  EXPECT_EQ(lines[66], "  ];");
  EXPECT_EQ(lines[67], "");
  EXPECT_EQ(lines[68], "  return;");
}

TEST_F(Pass10Test, FunctionNameFollowsTheProgramName) {
  state_.sourceName = "demo_7.zas";
  state_.baseName = "demo_7";
  DeriveOutputNames(state_);
  test_support::CaptureConsole([&] { RunPass10(state_); });
  const auto lines = Lines("demo_7.m");
  ASSERT_EQ(lines.size(), 69u);
  EXPECT_EQ(lines[0], "function bits = fill_demo_7_program_store()");
  EXPECT_EQ(lines[2], kZeroRow);
}

}  // namespace

}  // namespace zentar::assembler
