#include "memloc/failure_report.h"

#include <string_view>

#include "common/console.h"
#include "common/failure.h"
#include "common/text.h"
#include "memloc/memloc_state.h"

namespace zentar::memloc {

namespace {

void PrintLimitsAdvice() {
  PrintLines({"                  This is unlikely to reflect the memory capacity",
              "                  of your machine, but more likely the limits of",
              "                  this simple program.",
              "                  Please send your files to the author as a test case."});
}

FailureEnd ReportFileNotFound(const MemlocState& state) {
  if (state.stage == "cleanup") return FailureEnd::Continue;
  if (state.stage == "nrt") {
    PrintLine();
    PrintLine("ERROR - Could not run NRT sucessfully with file called '" + state.designName + "'.");
    PrintLines({"        Please check that the design file is correct and NRT is available.",
                "        NRT is a Vantorin tool and is supplied with SYNKIT v7.1i and later.", ""});
  }
  return FailureEnd::ClosingLines;
}

void ReportUnexpected(int failureNumber) {
  PrintLine("err number = " + NumberItem(failureNumber));
  PrintLines({"Unexpected Error!", "", "    Your files would be a useful test case,",
              "    so please consider sending it and MEMLOC version details to:- ", "",
              "         ZENTAR tool chain contributors", "",
              "         see the project's issue tracker", ""});
}

}  // namespace

FailureEnd ReportFailure(const MemlocState& state, int failureNumber) {
  switch (failureNumber) {
    case failure::kOutOfMemory:
      PrintLines({"", "EXECUTE FAILURE - MEMLOC Out of memory."});
      PrintLimitsAdvice();
      return FailureEnd::Stop;
    case failure::kOutOfLimits:
      PrintLines({"", "EXECUTE FAILURE - MEMLOC Operation out of limits.",
                  "                  You have encountered an unexpected problem."});
      return FailureEnd::Stop;
    case failure::kOutOfStringSpace:
      PrintLines({"", "EXECUTE FAILURE - MEMLOC Out of string space."});
      PrintLimitsAdvice();
      return FailureEnd::Stop;
    case failure::kFileNotFound:
      return ReportFileNotFound(state);
    case failure::kBadFileName:
      PrintLine();
      PrintLine("ERROR - The bmm input file specified was '" + state.bmmName + "'.");
      PrintLines({"        This name does not conform with the format supported.",
                  "        Please rename your file to have 8 characters only,",
                  "        followed by the '.bmm' extension (optional)."});
      return FailureEnd::ClosingLines;
    case failure::kAccessError:
      PrintLines({"", "ERROR - This error was probably caused during an attempt to",
                  "        specify to run the program with either the executable",
                  "        or the target files in a remote location or network drive.",
                  "        Please place all files in a working directory and",
                  "        execute locally."});
      return FailureEnd::ClosingLines;
    case failure::kPathNotFound:
      PrintLine();
      PrintLine("ERROR - The bmm input file specified was '" + state.bmmName + "'.");
      PrintLines({"        This error was probably caused during an attempt to",
                  "        specify a file located in a remote directory. Although",
                  "        simple path specifications can be used, please avoid",
                  "        the use of environment variables and be aware that all",
                  "        directory names must be 8 character or less."});
      return FailureEnd::ClosingLines;
    default:
      ReportUnexpected(failureNumber);
      return FailureEnd::Stop;
  }
}

FailureEnd ReportEndingFailure(const MemlocState& state, int failureNumber) {
  const FailureEnd end = ReportFailure(state, failureNumber);
  if (end != FailureEnd::Continue) return end;
  ReportUnexpected(failureNumber);
  return FailureEnd::Stop;
}

}  // namespace zentar::memloc
