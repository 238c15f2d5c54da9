#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace {

// A work file that cannot be created because the working directory has gone: the run
// cannot go on, so it ends with the unexpected-failure report instead of silently.
TEST(Driver, AWorkFileThatCannotBeCreatedIsReported) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "prog.zas", "RETURN\r\n");
  std::filesystem::create_directory(dir / "gone");
  const auto run = test_support::Run("/bin/sh",
                                     {"-c", "cd gone && rmdir ../gone && exec \"$0\" ../prog",
                                      test_support::ProgramPath("zentar")},
                                     dir.path());
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.output, test_support::CrLfLines({
                            "ZENTAR  v1.30.      ZENTAR tool chain contributors",
                            "",
                            "The assembler for ZENTAR Programmable State Machine",
                            "",
                            "PASS 1 - Reading input ZAS file",
                            "",
                            "err number =  53 ",
                            "Unexpected Error!",
                            "",
                            "    Your ZAS file would be a useful test case,",
                            "    so please consider sending it and ZENTAR version details to:- ",
                            "",
                            "         the ZENTAR tool chain contributors,",
                            "         through the project's issue tracker.",
                            "",
                            "         Please attach the ZAS file and this report.",
                            "",
                        }));
}

// The name inside the HDL files is the program's name without folders; one that the
// languages refuse is said once on stderr, and the run goes on.
TEST(Driver, WarnsOnceOfADesignNameTheHdlLanguagesRefuse) {
  const struct {
    const char* argument;
    const char* errors;
  } cases[] = {
      {"src/demo", ""},
      {"src/my-prog", "zentar: warning: 'my-prog' is not a valid VHDL and Verilog identifier\r\n"},
      {"src/begin", "zentar: warning: 'begin' is not a valid VHDL and Verilog identifier\r\n"},
  };
  for (const auto& test : cases) {
    test_support::TempDir dir;
    std::filesystem::create_directory(dir / "src");
    test_support::WriteFile(dir / (std::string(test.argument) + ".zas"), "FOO\r\n");
    const auto run =
        test_support::Run(test_support::ProgramPath("zentar"), {test.argument}, dir.path());
    EXPECT_EQ(run.errors, test.errors) << test.argument;
    EXPECT_EQ(run.exitStatus, 1) << test.argument;  // FOO: the run went on to PASS 2
    EXPECT_NE(run.output.find("ERROR - FOO is not a valid instruction."), std::string::npos);
  }
}

}  // namespace

}  // namespace zentar::assembler
