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

}  // namespace

}  // namespace zentar::assembler
