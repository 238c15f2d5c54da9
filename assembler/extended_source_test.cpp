// zentar on sources in the extended language: the same memory files as the plain
// program they stand for, and every message naming the line the user wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "assembler/zentar_run_test_support.h"

namespace zentar::assembler {

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::WriteFile;

using Files = std::map<std::string, std::string>;

const Files kPinnedClock = {{"SOURCE_DATE_EPOCH", "0"}};

// Runs "zentar prog" on the given files in a new folder with the example templates.
struct Assembly {
  test_support::TempDir dir;
  test_support::RunResult run;

  Assembly(const std::map<std::string, std::string>& files,
           std::map<std::string, std::string> environment = kPinnedClock) {
    for (const char* name : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
      fs::copy_file(test_support::SourceRoot() / "examples" / name, dir / name);
    for (const auto& [name, bytes] : files) {
      fs::create_directories((dir / name).parent_path());
      WriteFile(dir / name, bytes);
    }
    run = test_support::Run(test_support::ProgramPath("zentar"), {"prog"}, dir.path(), {},
                            environment);
  }
  std::string File(const std::string& name) const { return ReadFile(dir / name); }
};

std::string Example(const std::string& name) {
  return ReadFile(test_support::SourceRoot() / "examples" / "extended" / name);
}

constexpr const char* kMemoryFiles[] = {"prog.coe", "prog.vhd", "prog.v",  "prog.m",
                                        "prog.hex", "prog.dec", "prog.mem"};

// Each example in both forms, under one name and at one moment: every memory file the same.
TEST(ExtendedSource, TheExamplesGiveTheMemoryFilesOfTheirPlainForms) {
  for (const std::string example : {"uart_echo", "pwm", "seven_segment"}) {
    SCOPED_TRACE(example);
    const Assembly extended(
        Files{{"prog.zas", Example(example + ".zas")}, {"uart.zsi", Example("uart.zsi")}});
    const Assembly plain(Files{{"prog.zas", Example(example + "_plain.zas")}});
    ASSERT_EQ(extended.run.exitStatus, 0) << extended.run.output;
    ASSERT_EQ(plain.run.exitStatus, 0) << plain.run.output;
    for (const char* file : kMemoryFiles) EXPECT_EQ(extended.File(file), plain.File(file)) << file;
    // The reformatted source is the plain program itself.
    const Assembly reformatted(Files{{"prog.zas", extended.File("prog.fmt")}});
    ASSERT_EQ(reformatted.run.exitStatus, 0) << reformatted.run.output;
    EXPECT_EQ(reformatted.File("prog.hex"), plain.File("prog.hex"));
  }
}

TEST(ExtendedSource, TheReformattedSourceAndTheLogShowTheExpandedStatements) {
  const Assembly run(Files{{"prog.zas",
                            ";@zentar extended\r\nCONSTANT base, #16\r\n"
                            "start: LOAD s0, base+1\r\nINCLUDE \"lib/tail.zsi\"\r\n"},
                           {"lib/tail.zsi", "JUMP start ; again\r\n"}});
  ASSERT_EQ(run.run.exitStatus, 0) << run.run.output;
  EXPECT_EQ(run.File("prog.fmt"),
            "       ; The expanded plain form of prog.zas: INCLUDEs in place, values as plain "
            "literals.\r\n"
            "       CONSTANT base, 10\r\n"
            "start: LOAD s0, 11\r\n"
            "       ;INCLUDE \"lib/tail.zsi\"\r\n"
            "       JUMP start        ; again\r\n");
  const std::string log = run.File("prog.log");
  EXPECT_NE(log.find(" 000  00011  start: LOAD s0, 11\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" 001  34000         JUMP start[000]   ; again  ; from lib/tail.zsi:1\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(ReadFile(run.dir / "lib" / "tail.zsi"), "JUMP start ; again\r\n");
}

// A plain check's error in an included line: the console block and the diagnostic line
// name the file and line where it was written.
TEST(ExtendedSource, ErrorsNameTheLineTheyWereWrittenOn) {
  const Assembly run(
      Files{{"prog.zas", ";@zentar extended\nCONSTANT count, 60\nINCLUDE \"uart.zsi\"\n"},
            {"uart.zsi", "; routines\nsend: LOAD s0, count*3\n"}},
      {{"SOURCE_DATE_EPOCH", "0"}, {"ZENTAR_DIAGNOSTICS", "gnu"}});
  EXPECT_EQ(run.run.exitStatus, 1);
  EXPECT_EQ(zentar_run::Between(run.run.output, "send: LOAD s0, 120\r\n\r\nERROR - ",
                                "\r\n\r\nPlease correct"),
            "Invalid second operand: 120\r\n"
            "        It does not match a valid register name, constant label\r\n"
            "        or specify an absolute constant value.\r\n"
            "        Default register names are in the range 's0' to 'sF'.\r\n"
            "        Note that NAMEREG directive replaces the default name,\r\n"
            "        so check that user defined register names are consistant.\r\n"
            "        Constant labels are defined using the CONSTANT directive.\r\n"
            "        Absolute values must be specified as 2-digits hexadecimal\r\n"
            "        in the range '00' to 'FF'.\r\n"
            "        All user defined labels and names are case sensitive.\r\n"
            "        In uart.zsi, line 2: send: LOAD s0, count*3");
  EXPECT_NE(run.run.errors.find(
                "uart.zsi:2:1: error: '120' is not a register name, constant or 2-digit value\n"),
            std::string::npos)
      << run.run.errors;
}

// A hint that names another statement's line names its file too.
TEST(ExtendedSource, HintsNameTheLinesOfIncludedFiles) {
  const Assembly run(Files{{"prog.zas", ";@zentar extended\nINCLUDE \"k.zsi\"\nCONSTANT k, 2\n"},
                           {"k.zsi", "; constants\nCONSTANT k, 1\n"}},
                     {{"ZENTAR_DIAGNOSTICS", "gnu"}});
  EXPECT_EQ(run.run.exitStatus, 1);
  // The front end rewrote the line (its value as two digits): the whole line is named.
  EXPECT_EQ(run.run.errors,
            "prog.zas:3:1: error: constant 'k' is already defined on k.zsi line 2\n"
            "prog.zas: note: 1 error\n");
}

TEST(ExtendedSource, ErrorsOfTheExtendedLanguageEndTheRunAfterPass1) {
  const Assembly run(Files{{"prog.zas", ";@zentar extended\nLOAD s0, 1/0\nINCLUDE \"gone.zsi\"\n"}},
                     {{"SOURCE_DATE_EPOCH", "0"}, {"ZENTAR_DIAGNOSTICS", "gnu"}});
  EXPECT_EQ(run.run.exitStatus, 1);
  EXPECT_EQ(zentar_run::Between(run.run.output, zentar_run::kPass1Title),
            "; The expanded plain form of prog.zas: INCLUDEs in place, values as plain "
            "literals.\r\n"
            "LOAD s0, 1/0\r\n"
            ";INCLUDE \"gone.zsi\"\r\n"
            "\r\n"
            "ERROR - division by zero in '1/0'\r\n"
            "        In prog.zas, line 2: LOAD s0, 1/0\r\n"
            "\r\n"
            "ERROR - cannot read the included file 'gone.zsi'\r\n"
            "        In prog.zas, line 3: INCLUDE \"gone.zsi\"\r\n"
            "\r\n"
            "Please correct and try again.\r\n"
            "\r\n"
            "ZENTAR complete.\r\n"
            "\r\n");
  EXPECT_EQ(run.run.errors,
            "prog.zas:2:1: error: division by zero in '1/0'\n"
            "prog.zas:3:1: error: cannot read the included file 'gone.zsi'\n"
            "prog.zas: note: 2 errors\n");
  EXPECT_FALSE(fs::exists(run.dir / "pass2.dat"));
}

// The clean-up removes and the passes write the outputs of the run: an included file of
// that name is refused before anything is touched.
TEST(ExtendedSource, AnIncludedFileIsNeverAnOutput) {
  const Assembly run(
      Files{{"prog.zas", ";@zentar extended\nINCLUDE \"prog.log\"\n"}, {"prog.log", "RETURN\n"}});
  EXPECT_EQ(run.run.exitStatus, 1);
  EXPECT_NE(run.run.output.find("which would replace the input file 'prog.log'"), std::string::npos)
      << run.run.output;
  EXPECT_EQ(run.File("prog.log"), "RETURN\n");
}

// Only the marker on the first line opts in; anywhere else it is a comment.
TEST(ExtendedSource, WithoutTheMarkerTheSourceIsPlain) {
  for (const std::string first : {"; @zentar extended", ";@zentar extended too",
                                  ";@ZENTAR EXTENDED", "\n;@zentar extended"}) {
    SCOPED_TRACE(first);
    const Assembly run(Files{{"prog.zas", first + "\nLOAD s0, #10\n"}});
    EXPECT_EQ(run.run.exitStatus, 1);
    EXPECT_NE(run.run.output.find("ERROR - Invalid second operand: #10"), std::string::npos);
  }
  const Assembly marked(Files{{"prog.zas", "  ;@zentar extended  \nLOAD s0, #10\n"}});
  EXPECT_EQ(marked.run.exitStatus, 0) << marked.run.output;
}

}  // namespace

}  // namespace zentar::assembler
