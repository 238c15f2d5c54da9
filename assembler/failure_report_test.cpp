/*
 * Calls ReportFailure once for each row of a table and compares both results, the captured console
 * text and the returned FailureEnd, with the row. Each row builds its own AssemblerState, so
 * nothing a report does to the state can reach the next row. The state supplies what a message may
 * depend on: the source name, the output names derived from the base name, and the stage. The
 * comparison is exact, so one changed blank or line end in a message block fails its row.
 */
#include "assembler/failure_report.h"

#include <gtest/gtest.h>

#include "assembler/state.h"
#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace {

// Ends the blocks of 7 and 14, which differ only in the line before it. It is a std::string so
// that a literal can be joined to it with + in the table.
const std::string kShortenAdvice =
    "                  This is unlikely to reflect the memory capacity\n"
    "                  of your machine, but more likely the limits of\n"
    "                  this simple program.\n"
    "                  Please try to reduce the size of your ZAS file\n"
    "                  by using shorter comments and labels.\n";

// Follows the "err number" line in the rows for 52, 62 and 57. The blank after "to:-" is part of
// the expected text, so an editor that trims line ends would make these three rows fail.
const std::string kUnexpectedTail =
    "Unexpected Error!\n"
    "\n"
    "    Your ZAS file would be a useful test case,\n"
    "    so please consider sending it and ZENTAR version details to:- \n"
    "\n"
    "         the ZENTAR tool chain contributors,\n"
    "         through the project's issue tracker.\n"
    "\n"
    "         Please attach the ZAS file and this report.\n"
    "\n";

// Number 53 has a row for each way the stage changes it: Source names the program file, the three
// template stages name their ROM_form file, and Cleanup prints nothing and lets the run continue.
TEST(ReportFailure, PrintsTheBlockOfEachNumberAndEndsAsItSays) {
  const struct {
    int number;
    Stage stage;
    std::string output;  // each LF stands for CR LF
    FailureEnd end;
  } cases[] = {
      {7, Stage::Cleanup, "\nEXECUTE FAILURE - ZENTAR Out of memory.\n" + kShortenAdvice,
       FailureEnd::Stop},
      {9, Stage::VTemplate,
       "\nEXECUTE FAILURE - ZENTAR Operation out of limits.\n"
       "                  You have encountered an unexpected problem.\n",
       FailureEnd::Stop},
      {14, Stage::Source, "\nEXECUTE FAILURE - ZENTAR Out of string space.\n" + kShortenAdvice,
       FailureEnd::Stop},
      {53, Stage::Source,
       "\nERROR - Could not locate program file called 'sub/prog.zas'.\n"
       "        Please check that the ZAS file is avaialble to ZENTAR.\n"
       "\n",
       FailureEnd::ClosingLines},
      {53, Stage::CoeTemplate,
       "\nERROR - Could not locate file called 'ROM_form.coe'.\n"
       "        Please make this file avaialble to ZENTAR.\n"
       "        ROM_form.coe is used to define the header\n"
       "        information for a Memforge coefficient file.\n"
       "\n",
       FailureEnd::ClosingLines},
      {53, Stage::VhdTemplate,
       "\nERROR - Could not locate file called 'ROM_form.vhd'.\n"
       "        Please make this file available to ZENTAR.\n"
       "        ROM_form.vhd is used to define the program\n"
       "        memory in VHDL. It can be used for synthesis\n"
       "        and simulation.\n"
       "\n",
       FailureEnd::ClosingLines},
      {53, Stage::VTemplate,
       "\nERROR - Could not locate file called 'ROM_form.v'.\n"
       "        Please make this file available to ZENTAR.\n"
       "        ROM_form.v is used to define the program\n"
       "        memory in Verilog. It can be used for synthesis\n"
       "        and simulation.\n"
       "\n",
       FailureEnd::ClosingLines},
      {53, Stage::Cleanup, "", FailureEnd::Continue},
      // 64, 75 and 76 do not depend on the stage and end without an empty line.
      {64, Stage::VTemplate,
       "\nERROR - The input file specified was 'sub/prog.zas'.\n"
       "        This name does not conform with the format supported.\n"
       "        Please rename your file to have 8 characters only,\n"
       "        followed by the '.zas' extension.\n",
       FailureEnd::ClosingLines},
      {75, Stage::Cleanup,
       "\nERROR - This error was probably caused during an attempt to\n"
       "        specify to run the program with either the executable\n"
       "        or the ZAS file in a remote location or network drive.\n"
       "        Please place all files in a working directory and\n"
       "        execute locally.\n",
       FailureEnd::ClosingLines},
      {76, Stage::CoeTemplate,
       "\nERROR - The input file specified was 'sub/prog.zas'.\n"
       "        This error was probably caused during an attempt to\n"
       "        specify a file located in a remote directory. Although\n"
       "        simple path specifications can be used, please avoid\n"
       "        the use of environment variables and be aware that all\n"
       "        directory names must be 8 character or less.\n",
       FailureEnd::ClosingLines},
      // No empty line before the number, which has a blank on each side.
      {52, Stage::Cleanup, "err number =  52 \n" + kUnexpectedTail, FailureEnd::Stop},
      {62, Stage::Cleanup, "err number =  62 \n" + kUnexpectedTail, FailureEnd::Stop},
      {57, Stage::Source, "err number =  57 \n" + kUnexpectedTail, FailureEnd::Stop},
  };
  for (const auto& [number, stage, output, end] : cases) {
    AssemblerState state;
    state.sourceName = "sub/prog.zas";
    state.baseName = "sub/prog";
    // Comes after the two names are set, because the state is all this call gets to derive the
    // output names from.
    DeriveOutputNames(state);
    state.stage = stage;
    // Declared outside the lambda, so that a single call of ReportFailure yields both the captured
    // text and the ending.
    FailureEnd ended{};
    const std::string printed =
        test_support::CaptureConsole([&] { ended = ReportFailure(state, number); });
    // EXPECT and not ASSERT, so a failing row does not hide the rows after it. The stage is
    // printed along with the number because 53 occurs in five rows; the cast is needed since a
    // scoped enum has no stream output.
    EXPECT_EQ(printed, test_support::WithCrLf(output))
        << number << " in stage " << static_cast<int>(stage);
    EXPECT_EQ(ended, end) << number << " in stage " << static_cast<int>(stage);
  }
}

}  // namespace

}  // namespace zentar::assembler
