#include "assembler/failure_report.h"

#include <string_view>

#include "assembler/state.h"
#include "common/console.h"
#include "common/failure.h"
#include "common/text.h"

namespace zentar::assembler {

namespace {

void PrintShortenAdvice() {
  PrintLines({"                  This is unlikely to reflect the memory capacity",
              "                  of your machine, but more likely the limits of",
              "                  this simple program.",
              "                  Please try to reduce the size of your ZAS file",
              "                  by using shorter comments and labels."});
}

FailureEnd ReportFileNotFound(const AssemblerState& state) {
  if (state.stage == "cleanup") return FailureEnd::Continue;
  if (state.stage == "coe") {
    PrintLines({"", "ERROR - Could not locate file called 'ROM_form.coe'.",
                "        Please make this file avaialble to ZENTAR.",
                "        ROM_form.coe is used to define the header",
                "        information for a Memforge coefficient file.", ""});
  } else if (state.stage == "vhd") {
    PrintLines({"", "ERROR - Could not locate file called 'ROM_form.vhd'.",
                "        Please make this file available to ZENTAR.",
                "        ROM_form.vhd is used to define the program",
                "        memory in VHDL. It can be used for synthesis", "        and simulation.",
                ""});
  } else if (state.stage == "v") {
    PrintLines({"", "ERROR - Could not locate file called 'ROM_form.v'.",
                "        Please make this file available to ZENTAR.",
                "        ROM_form.v is used to define the program",
                "        memory in Verilog. It can be used for synthesis",
                "        and simulation.", ""});
  } else {
    PrintLine();
    PrintLine("ERROR - Could not locate program file called '" + state.sourceName + "'.");
    PrintLines({"        Please check that the ZAS file is avaialble to ZENTAR.", ""});
  }
  return FailureEnd::ClosingLines;
}

void PrintUnexpectedFailure(int failureNumber) {
  PrintLine("err number = " + NumberItem(failureNumber));
  PrintLines({"Unexpected Error!", "", "    Your ZAS file would be a useful test case,",
              "    so please consider sending it and ZENTAR version details to:- ", "",
              "         the ZENTAR tool chain contributors,",
              "         through the project's issue tracker.", "",
              "         Please attach the ZAS file and this report.", ""});
}

}  // namespace

FailureEnd ReportFailure(const AssemblerState& state, int failureNumber) {
  switch (failureNumber) {
    case failure::kOutOfMemory:
      PrintLines({"", "EXECUTE FAILURE - ZENTAR Out of memory."});
      PrintShortenAdvice();
      return FailureEnd::Stop;
    case failure::kOutOfLimits:
      PrintLines({"", "EXECUTE FAILURE - ZENTAR Operation out of limits.",
                  "                  You have encountered an unexpected problem."});
      return FailureEnd::Stop;
    case failure::kOutOfStringSpace:
      PrintLines({"", "EXECUTE FAILURE - ZENTAR Out of string space."});
      PrintShortenAdvice();
      return FailureEnd::Stop;
    case failure::kFileNotFound:
      return ReportFileNotFound(state);
    case failure::kBadFileName:
      PrintLine();
      PrintLine("ERROR - The input file specified was '" + state.sourceName + "'.");
      PrintLines({"        This name does not conform with the format supported.",
                  "        Please rename your file to have 8 characters only,",
                  "        followed by the '.zas' extension."});
      return FailureEnd::ClosingLines;
    case failure::kAccessError:
      PrintLines({"", "ERROR - This error was probably caused during an attempt to",
                  "        specify to run the program with either the executable",
                  "        or the ZAS file in a remote location or network drive.",
                  "        Please place all files in a working directory and",
                  "        execute locally."});
      return FailureEnd::ClosingLines;
    case failure::kPathNotFound:
      PrintLine();
      PrintLine("ERROR - The input file specified was '" + state.sourceName + "'.");
      PrintLines({"        This error was probably caused during an attempt to",
                  "        specify a file located in a remote directory. Although",
                  "        simple path specifications can be used, please avoid",
                  "        the use of environment variables and be aware that all",
                  "        directory names must be 8 character or less."});
      return FailureEnd::ClosingLines;
    default:
      PrintUnexpectedFailure(failureNumber);
      return FailureEnd::Stop;
  }
}

void ReportUnexpectedFailure(int failureNumber) { PrintUnexpectedFailure(failureNumber); }

}  // namespace zentar::assembler
