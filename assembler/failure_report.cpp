/*
 * Turns a failure number into console text and tells the caller how the run ends. ReportFailure
 * tries the cases from the most specific handling down to the unexpected one, and the first that
 * applies decides. The stage held in the state both lets some failures pass and tells which file
 * was being looked for, so it has to be up to date when a file is opened. The other two entry
 * points work without a state.
 */
#include "assembler/failure_report.h"

#include <string_view>

#include "assembler/state.h"
#include "common/console.h"
#include "common/failure.h"
#include "common/failure_report.h"
#include "common/text.h"

namespace zentar::assembler {

namespace {

constexpr std::string_view kShortenAdvice[] = {
    "                  Please try to reduce the size of your ZAS file",
    "                  by using shorter comments and labels."};

// Supplies the assembler's own words for the messages it shares through ReportSharedFailure. Both
// callers build it afresh within the reporting call, while the source name is still alive.
FailureWording Wording(std::string_view sourceName) {
  return {"ZENTAR",
          kShortenAdvice,
          "input file",
          sourceName,
          "        followed by the '.zas' extension.",
          "ZAS file"};
}

// The failure number does not say which file is missing, so the stage does. Any stage other than
// the three template ones is reported as a missing program file; a new stage that opens another
// file needs its own branch here.
FailureEnd ReportFileNotFound(const AssemblerState& state) {
  if (state.stage == Stage::CoeTemplate) {
    PrintLines({"", "ERROR - Could not locate file called 'ROM_form.coe'.",
                "        Please make this file avaialble to ZENTAR.",
                "        ROM_form.coe is used to define the header",
                "        information for a Memforge coefficient file.", ""});
  } else if (state.stage == Stage::VhdTemplate) {
    PrintLines({"", "ERROR - Could not locate file called 'ROM_form.vhd'.",
                "        Please make this file available to ZENTAR.",
                "        ROM_form.vhd is used to define the program",
                "        memory in VHDL. It can be used for synthesis", "        and simulation.",
                ""});
  } else if (state.stage == Stage::VTemplate) {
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

// The order matters: a failure passed over at this stage must print nothing, and the shared
// messages get their turn before the assembler's own. A missing file ends with the closing lines,
// while a number that nobody recognises stops the run.
FailureEnd ReportFailure(const AssemblerState& state, int failureNumber) {
  if (IsPassedOver(failureNumber, state.stage)) return FailureEnd::Continue;
  if (const auto end = ReportSharedFailure(failureNumber, Wording(state.sourceName))) return *end;
  if (failureNumber == failure::kFileNotFound) return ReportFileNotFound(state);
  PrintUnexpectedFailure(failureNumber);
  return FailureEnd::Stop;
}

void ReportOutOfMemoryAtStart() {
  // The source name is left empty, as there is no state to take it from.
  ReportSharedFailure(failure::kOutOfMemory, Wording({}));
  FlushConsole();
}

// Goes straight to the unexpected-error text, with no check of the stage or the shared messages,
// and leaves it to the caller how to end.
void ReportUnexpectedFailure(int failureNumber) { PrintUnexpectedFailure(failureNumber); }

}  // namespace zentar::assembler
