/*
 * Checks the exact console text and the way the run ends for chosen pairs of failure number and
 * stage. Both tests hand ExpectReports a table and the function to try; it builds a new state for
 * each row, captures the output and compares both results. Texts that several rows need are kept
 * in two constants, so a change of wording is made in one place.
 */
#include "memloc/failure_report.h"

#include <gtest/gtest.h>

#include "memloc/memloc_state.h"
#include "tests/support/test_support.h"

namespace zentar::memloc {

namespace {

// Ends the blocks of 7 and 14, but not that of 9. The last line is memloc's own advice; the three
// before it come from the shared report.
const std::string kLimitsAdvice =
    "                  This is unlikely to reflect the memory capacity\n"
    "                  of your machine, but more likely the limits of\n"
    "                  this simple program.\n"
    "                  Please send your files to the author as a test case.\n";

// Follows the number line of an unexpected failure. The blank after ":-" is part of the printed
// text, and each empty string given to PrintLines appears here as an empty line.
const std::string kUnexpectedTail =
    "Unexpected Error!\n"
    "\n"
    "    Your files would be a useful test case,\n"
    "    so please consider sending it and MEMLOC version details to:- \n"
    "\n"
    "         ZENTAR tool chain contributors\n"
    "\n"
    "         see the project's issue tracker\n"
    "\n";

// The stage is an input like the number, because the same number can end differently in another
// stage.
struct ReportCase {
  int number;
  Stage stage;
  std::string output;  // each LF stands for CR LF
  FailureEnd end;
};

// Runs `report` on each case and compares what it prints and how it says the run ends.
template <std::size_t N>
void ExpectReports(FailureEnd (*report)(const MemlocState&, int), const ReportCase (&cases)[N]) {
  for (const auto& [number, stage, output, end] : cases) {
    MemlocState state;
    // Fixed names let the blocks that quote them be compared in full: 53 in Nrt shows top.ncd, 64
    // and 76 show prog.bmm.
    state.bmmName = "prog.bmm";
    state.designName = "top.ncd";
    state.stage = stage;
    // Filled in by the lambda, since the capture hands back just the printed text.
    FailureEnd ended{};
    const std::string printed =
        test_support::CaptureConsole([&] { ended = report(state, number); });
    EXPECT_EQ(printed, test_support::WithCrLf(output))
        << number << " in stage " << static_cast<int>(stage);
    EXPECT_EQ(ended, end) << number << " in stage " << static_cast<int>(stage);
  }
}

// Failure 53 takes three ways: in Nrt a message and closing lines, in Cleanup silence and
// Continue, in Start silence and closing lines. Numbers 5 and 61 have no block of their own, so
// they fall through to the unexpected one and stop.
TEST(ReportFailure, PrintsTheBlockOfEachNumberAndEndsAsItSays) {
  const ReportCase cases[] = {
      {7, Stage::Nrt, "\nEXECUTE FAILURE - MEMLOC Out of memory.\n" + kLimitsAdvice,
       FailureEnd::Stop},
      {9, Stage::Nrt,
       "\nEXECUTE FAILURE - MEMLOC Operation out of limits.\n"
       "                  You have encountered an unexpected problem.\n",
       FailureEnd::Stop},
      {14, Stage::Start, "\nEXECUTE FAILURE - MEMLOC Out of string space.\n" + kLimitsAdvice,
       FailureEnd::Stop},
      {53, Stage::Nrt,
       "\nERROR - Could not run NRT sucessfully with file called 'top.ncd'.\n"
       "        Please check that the design file is correct and NRT is available.\n"
       "        NRT is a Vantorin tool and is supplied with SYNKIT v7.1i and later.\n"
       "\n",
       FailureEnd::ClosingLines},
      {53, Stage::Cleanup, "", FailureEnd::Continue},
      {53, Stage::Start, "", FailureEnd::ClosingLines},
      {64, Stage::Cleanup,
       "\nERROR - The bmm input file specified was 'prog.bmm'.\n"
       "        This name does not conform with the format supported.\n"
       "        Please rename your file to have 8 characters only,\n"
       "        followed by the '.bmm' extension (optional).\n",
       FailureEnd::ClosingLines},
      {75, Stage::Nrt,
       "\nERROR - This error was probably caused during an attempt to\n"
       "        specify to run the program with either the executable\n"
       "        or the target files in a remote location or network drive.\n"
       "        Please place all files in a working directory and\n"
       "        execute locally.\n",
       FailureEnd::ClosingLines},
      {76, Stage::Cleanup,
       "\nERROR - The bmm input file specified was 'prog.bmm'.\n"
       "        This error was probably caused during an attempt to\n"
       "        specify a file located in a remote directory. Although\n"
       "        simple path specifications can be used, please avoid\n"
       "        the use of environment variables and be aware that all\n"
       "        directory names must be 8 character or less.\n",
       FailureEnd::ClosingLines},
      // No empty line before the number, which has a blank on each side.
      {5, Stage::Nrt, "err number =  5 \n" + kUnexpectedTail, FailureEnd::Stop},
      {61, Stage::Nrt, "err number =  61 \n" + kUnexpectedTail, FailureEnd::Stop},
  };
  ExpectReports(ReportFailure, cases);
}

// At the end of the run's steps nothing is left to go on with: a failure that could
// have been passed over is reported as unexpected, the others as ReportFailure does.
TEST(ReportEndingFailure, ReportsAFailureThatWouldContinueAsUnexpected) {
  // The first row is the one that differs from ReportFailure: 53 in Cleanup now prints its number
  // and stops. The other two repeat rows of the table above to show that their results pass
  // through unchanged.
  const ReportCase cases[] = {
      {53, Stage::Cleanup, "err number =  53 \n" + kUnexpectedTail, FailureEnd::Stop},
      {53, Stage::Start, "", FailureEnd::ClosingLines},
      {61, Stage::Nrt, "err number =  61 \n" + kUnexpectedTail, FailureEnd::Stop},
  };
  ExpectReports(ReportEndingFailure, cases);
}

}  // namespace

}  // namespace zentar::memloc
