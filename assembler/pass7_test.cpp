/*
 * Runs the coefficient pass on small templates and a sparse memory image, then compares the
 * console text, the stage and the lines of prog.coe. The cases cover the header copy, the layout
 * of the data rows and the two failures a template can cause, which differ in whether an output
 * file is left behind.
 */
#include "assembler/pass7.h"

#include <gtest/gtest.h>

#include "assembler/memory_files_fixture.h"
#include "common/failure.h"

namespace zentar::assembler {

namespace {

using Pass7Test = MemoryFilesTest;

// Carries no closing mark, so that a test can add the comma of an inner row or the semicolon of
// the last.
const std::string kZeroRow =
    "00000, 00000, 00000, 00000, 00000, 00000, 00000, 00000, "
    "00000, 00000, 00000, 00000, 00000, 00000, 00000, 00000";

test_support::ConsoleRun RunCapturingConsole(AssemblerState& state) {
  return test_support::RunCapturingConsole([&] { RunPass7(state); });
}

std::string Console(AssemblerState& state) {
  return test_support::CaptureConsole([&] { RunPass7(state); });
}

TEST_F(Pass7Test, CopiesTheHeaderFillingOnlyNameThenWritesTheDataBlock) {
  Write("ROM_form.coe",
        "; {name} {name} at {timestamp}\r\n"
        "\r\n"
        "\r\n"
        "{begin template}\tradix=16;\r\n"
        "{INIT_00} data=");
  // The addresses sit on row edges: 0x000 and 0x00F open and close the first row, 0x010 opens the
  // second, and 0x3FF is word 1023, the last of row 63.
  Put(0x000, "2A000");
  Put(0x00F, "34000");
  Put(0x010, "3FFFF");
  Put(0x3FF, "00001");
  EXPECT_EQ(Console(state_),
            "PASS 7 - Writing coefficient file\r\n"
            "           prog.coe\r\n"
            "\r\n");
  EXPECT_EQ(state_.stage, Stage::CoeTemplate);

  const auto lines = Lines("prog.coe");
  // Three of the five template lines hold text and the two blank ones are dropped; 1024 words in
  // rows of 16 make the other 64.
  ASSERT_EQ(lines.size(), 3u + 64u);
  // Only the first {name} on a line is replaced, and other placeholders stay as they are.
  EXPECT_EQ(lines[0], "; prog {name} at {timestamp}");
  EXPECT_EQ(lines[1], "{begin template} radix=16;");
  EXPECT_EQ(lines[2], "{INIT_00} data=");
  EXPECT_EQ(lines[3],
            "2A000, 00000, 00000, 00000, 00000, 00000, 00000, 00000, "
            "00000, 00000, 00000, 00000, 00000, 00000, 00000, 34000,");
  EXPECT_EQ(lines[4],
            "3FFFF, 00000, 00000, 00000, 00000, 00000, 00000, 00000, "
            "00000, 00000, 00000, 00000, 00000, 00000, 00000, 00000,");
  for (std::size_t row = 2; row < 63; ++row) EXPECT_EQ(lines[3 + row], kZeroRow + ",") << row;
  EXPECT_EQ(lines[66],
            "00000, 00000, 00000, 00000, 00000, 00000, 00000, 00000, "
            "00000, 00000, 00000, 00000, 00000, 00000, 00000, 00001;");
}

TEST_F(Pass7Test, EmptyProgramStillGetsSixtyFourRows) {
  Write("ROM_form.coe", "header\n");
  Console(state_);
  const auto lines = Lines("prog.coe");
  ASSERT_EQ(lines.size(), 65u);
  for (std::size_t row = 0; row < 63; ++row) EXPECT_EQ(lines[1 + row], kZeroRow + ",");
  EXPECT_EQ(lines[64], kZeroRow + ";");
}

TEST_F(Pass7Test, MissingTemplateCreatesNoOutput) {
  EXPECT_EQ(RunCapturingConsole(state_).failureNumber, failure::kFileNotFound);
  // The stage is set before the template is opened, so it already names the step that failed.
  EXPECT_EQ(state_.stage, Stage::CoeTemplate);
  EXPECT_FALSE(Exists("prog.coe"));
}

TEST_F(Pass7Test, EmptyTemplateLeavesAnEmptyOutput) {
  Write("ROM_form.coe", "");
  // The output is opened before the first read, and that read fails at once on an empty template,
  // so a file of no bytes remains.
  EXPECT_EQ(RunCapturingConsole(state_).failureNumber, failure::kInputPastEnd);
  ASSERT_TRUE(Exists("prog.coe"));
  EXPECT_EQ(Read("prog.coe"), "");
}

}  // namespace

}  // namespace zentar::assembler
