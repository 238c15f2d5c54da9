/*
 * Checks the template filling from single memory fields up to whole files written by PASS 8 and
 * PASS 9. The field tests put words into the fixture's memory and compare BuildInitString with
 * digits worked out by hand. The line tests cover which braces are replaced and which pass
 * through. The file tests run both passes from the kPasses table, with their console output
 * captured, and check the output bytes, the stage and the failure number.
 */
#include "assembler/templates.h"

#include <gtest/gtest.h>

#include "assembler/memory_files_fixture.h"
#include "assembler/pass8.h"
#include "assembler/pass9.h"
#include "common/failure.h"

namespace zentar::assembler {

namespace {

const std::string kZeros(64, '0');

using TemplatesTest = MemoryFilesTest;

// The low digits A000 and 4000 stand at the right end, word 1 left of word 0. Their top digits 2
// and 3 share one parity digit: 4 * 3 + 2 = 14, "E".
TEST_F(TemplatesTest, InitFieldsOfTwoWordsAtTheStart) {
  Put(0x000, "2A000");
  Put(0x001, "34000");
  EXPECT_EQ(BuildInitString(state_, "INIT_00"), std::string(56, '0') + "4000A000");
  EXPECT_EQ(BuildInitString(state_, "INITP_00"), std::string(63, '0') + "E");
  for (const char* field : {"INIT_01", "INIT_3F", "INITP_01", "INITP_07"})
    EXPECT_EQ(BuildInitString(state_, field), kZeros) << field;
}

// Word 0x3FF is the last of INIT block 0x3F and the odd half of pair 63 in parity block 7, so it
// comes leftmost in both: "FFFF", and 4 * 3 + 0 = 12, "C". The blocks just before must stay zero.
TEST_F(TemplatesTest, InitFieldsOfTheLastWord) {
  Put(0x3FF, "3FFFF");
  EXPECT_EQ(BuildInitString(state_, "INIT_3F"), "FFFF" + std::string(60, '0'));
  EXPECT_EQ(BuildInitString(state_, "INITP_07"), "C" + std::string(63, '0'));
  EXPECT_EQ(BuildInitString(state_, "INIT_3E"), kZeros);
  EXPECT_EQ(BuildInitString(state_, "INITP_06"), kZeros);
}

TEST_F(TemplatesTest, InitFieldPlacesEachWordOfItsBlock) {
  // Words 0x250 to 0x25F of block 25 carry their offset in every digit; the
  // neighbours just outside the block must not leak in.
  Put(0x24F, "3ABCD");
  Put(0x260, "3ABCD");
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string expected;
  // Runs downwards because the highest address is leftmost, so the expected text can be built by
  // appending.
  for (int offset = 15; offset >= 0; --offset) {
    const char digit = kHex[offset];
    // The leading "1" must not show up in the field: offset 5 stores "15555" and contributes
    // "5555".
    Put(0x250 + offset, std::string("1") + std::string(4, digit));
    expected += std::string(4, digit);
  }
  EXPECT_EQ(BuildInitString(state_, "INIT_25"), expected);
}

TEST_F(TemplatesTest, InitpFieldPairsOddAndEvenWords) {
  // Block 3 starts at 0x180. Pair 2 is words 0x184 (even) and 0x185 (odd):
  // 4 x 2 + 1 = 9, the third digit from the right. Pair 63 is words 0x1FE and
  // 0x1FF: 4 x 3 + 0 = C, the leftmost digit. The words just outside stay out.
  Put(0x184, "1FFFF");
  Put(0x185, "20000");
  Put(0x1FF, "30001");
  Put(0x17F, "3FFFF");
  Put(0x200, "3FFFF");
  // After the "C" come 60 zeros for pairs 62 to 3, then "9" for pair 2 and two zeros for pairs 1
  // and 0.
  EXPECT_EQ(BuildInitString(state_, "INITP_03"), "C" + std::string(60, '0') + "900");
  // Only the low four digits go to INIT fields.
  EXPECT_EQ(BuildInitString(state_, "INIT_18").substr(40), "0000FFFF" + std::string(16, '0'));
}

TEST_F(TemplatesTest, FieldsOutsideTheMemoryOrWithoutAHexIndex) {
  // With every word set, zeros can only come from addresses past the memory. INIT_40 starts at 16
  // * 64 = 1024 and INITP_08 at 128 * 8 = 1024, both the first address beyond it.
  state_.memoryImage.fill("3FFFF");
  EXPECT_EQ(BuildInitString(state_, "INIT_40"), kZeros);
  EXPECT_EQ(BuildInitString(state_, "INITP_08"), kZeros);
  EXPECT_EQ(BuildInitString(state_, "INIT_FF"), kZeros);
  // The last two characters must be upper-case hex digits: "3f", "IT" and "ZZ" are refused with
  // the empty text.
  EXPECT_EQ(BuildInitString(state_, "INIT_3f"), "");
  EXPECT_EQ(BuildInitString(state_, "INIT"), "");
  EXPECT_EQ(BuildInitString(state_, "INIT_ZZ"), "");
  // The kind is read from the fifth character alone.
  EXPECT_EQ(BuildInitString(state_, "INITP07"), std::string(64, 'F'));
  // With all words 3FFFF both kinds fill with F: a parity digit is 4 * 3 + 3 = 15, and the low
  // digits are F themselves.
  EXPECT_EQ(BuildInitString(state_, "INITX_07"), std::string(64, 'F'));
}

// Only the first "{" and the first "}" of the line are looked at for the field. In "x = {y,
// {INIT_00}};" they enclose "y, {INIT_00", which does not start with INIT, so nothing is filled.
// "{INITIAL}" does start with it, but "AL" is no index.
TEST_F(TemplatesTest, FillsOneOfEachPlaceholderPerLineInOrder) {
  Put(0x000, "2A000");
  Put(0x001, "34000");
  const std::string init00 = std::string(56, '0') + "4000A000";
  const struct {
    const char* line;
    std::string filled;
  } cases[] = {
      {"entity {name} is", "entity prog is"},
      {"{name} and {name}", "prog and {name}"},
      {"-- {timestamp} / {timestamp}", "-- 07Mar2024-14:03:59 / {timestamp}"},
      {"{name}: {timestamp}", "prog: 07Mar2024-14:03:59"},
      {"    X\"{INIT_00}\",", "    X\"" + init00 + "\","},
      {"256'h{INIT_00}, 256'h{INIT_01}", "256'h" + init00 + ", 256'h{INIT_01}"},
      {"-- {name} {timestamp} {INITP_00} end",
       "-- prog 07Mar2024-14:03:59 " + std::string(63, '0') + "E end"},
      // Concatenations and other brace text pass through.
      {"  assign w = {a, b};", "  assign w = {a, b};"},
      {"x = {y, {INIT_00}};", "x = {y, {INIT_00}};"},
      {"  LOW = {", "  LOW = {"},
      {"  };", "  };"},
      {"{Init_00} {init_00}", "{Init_00} {init_00}"},
      {"{INITIAL}", "{INITIAL}"},
      {"} {INIT_00}", "} {INIT_00}"},
      {"{INIT_00", "{INIT_00"},
      {"{begin template}", "{begin template}"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillTemplateLine(state_, c.line), c.filled) << c.line;
}

// The template rules of PASS 8 and PASS 9 are one routine; each pass is run once here.
struct DefinitionPass {
  void (*run)(AssemblerState&);
  const char* templateName;
  const char* outputName;
  Stage stage;
};
const DefinitionPass kPasses[] = {{RunPass8, "ROM_form.vhd", "prog.vhd", Stage::VhdTemplate},
                                  {RunPass9, "ROM_form.v", "prog.v", Stage::VTemplate}};

// One template holds the cases of line handling: text before the marker is dropped, empty lines
// vanish, a line of spaces stays, and each tab becomes one space.
TEST_F(TemplatesTest, PreambleBlankLinesTabsAndLineEnds) {
  Put(0x3FF, "3FFFF");
  const std::string lf =
      "preamble {name} {INIT_3F}\n"
      "\n"
      "still preamble\n"
      "-- {begin template} starts the copy, but is not copied\n"
      "\n"
      "\n"
      "first {name}\n"
      "\tindented\tby tab\n"
      "   \n"
      "{begin template} a second one is copied\n"
      "last {INIT_3F}";  // no line end after the last line
  // The same template with CR LF line ends must give the same output, which ends its lines with CR
  // LF either way.
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string expected =
      "first prog\r\n"
      " indented by tab\r\n"
      "   \r\n"
      "{begin template} a second one is copied\r\n"
      "last FFFF" +
      std::string(60, '0') + "\r\n";
  for (const DefinitionPass& pass : kPasses) {
    for (const std::string& bytes : {lf, crlf}) {
      Write(pass.templateName, bytes);
      test_support::CaptureConsole([&] { pass.run(state_); });
      EXPECT_EQ(Read(pass.outputName), expected) << pass.outputName;
      EXPECT_EQ(state_.stage, pass.stage);
    }
  }
}

// The marker has two spaces between its words here, so it never matches and copying never starts.
// The output is still created.
TEST_F(TemplatesTest, TemplateWithoutBeginMarkerGivesEmptyFile) {
  for (const DefinitionPass& pass : kPasses) {
    Write(pass.templateName, "entity {name} is\n{begin  template}\n{INIT_00}\n");
    test_support::CaptureConsole([&] { pass.run(state_); });
    ASSERT_TRUE(Exists(pass.outputName));
    EXPECT_EQ(Read(pass.outputName), "");
  }
}

TEST_F(TemplatesTest, ConsoleLinesOfBothPasses) {
  // A template of just the marker is enough, as only the console text is compared.
  for (const DefinitionPass& pass : kPasses) Write(pass.templateName, "{begin template}\n");
  EXPECT_EQ(test_support::CaptureConsole([&] {
              RunPass8(state_);
              RunPass9(state_);
            }),
            "PASS 8 - Writing VHDL memory definition file\r\n"
            "           prog.vhd\r\n"
            "\r\n"
            "PASS 9 - Writing Verilog memory definition file\r\n"
            "           prog.v\r\n"
            "\r\n");
}

// No template is written in this test. The stage must already be set when the open fails, since
// the failure report depends on it.
TEST_F(TemplatesTest, MissingTemplateIsFileNotFoundBeforeTheOutputIsCreated) {
  for (const DefinitionPass& pass : kPasses) {
    const auto run = test_support::RunCapturingConsole([&] { pass.run(state_); });
    EXPECT_EQ(run.failureNumber, failure::kFileNotFound) << pass.templateName;
    EXPECT_EQ(state_.stage, pass.stage) << "the report names the template by the stage";
    EXPECT_FALSE(Exists(pass.outputName));
  }
}

// Both files are open when the first read fails, so the output exists, and it stays in place
// although empty.
TEST_F(TemplatesTest, EmptyTemplateIsReadPastEndWithTheOutputLeftEmpty) {
  for (const DefinitionPass& pass : kPasses) {
    Write(pass.templateName, "");
    const auto run = test_support::RunCapturingConsole([&] { pass.run(state_); });
    EXPECT_EQ(run.failureNumber, failure::kInputPastEnd) << pass.templateName;
    ASSERT_TRUE(Exists(pass.outputName));
    EXPECT_EQ(Read(pass.outputName), "");
  }
}

}  // namespace

}  // namespace zentar::assembler
