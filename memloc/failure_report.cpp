/*
 * Turns a failure number into a printed block and a decision on how the run ends. ReportFailure
 * goes by order: first what the current stage passes over, then the wording shared with other
 * code, then memloc's own text for a file not found, and last the unexpected block.
 * ReportEndingFailure wraps it for failures that have already ended the steps.
 */
#include "memloc/failure_report.h"

#include <string_view>

#include "common/console.h"
#include "common/failure.h"
#include "common/failure_report.h"
#include "common/text.h"
#include "memloc/memloc_state.h"

namespace zentar::memloc {

namespace {

constexpr std::string_view kLimitsAdvice[] = {
    "                  Please send your files to the author as a test case."};

FailureWording Wording(std::string_view bmmName) {
  return {"MEMLOC",
          kLimitsAdvice,
          "bmm input file",
          bmmName,
          "        followed by the '.bmm' extension (optional).",
          "target files"};
}

FailureEnd ReportFileNotFound(const MemlocState& state) {
  // In other stages nothing is printed, yet the run still ends with its closing lines.
  if (state.stage == Stage::Nrt) {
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
  // This test has to come first: 53 in Cleanup would otherwise reach ReportFileNotFound and return
  // ClosingLines instead of Continue.
  if (IsPassedOver(failureNumber, state.stage)) return FailureEnd::Continue;
  if (const auto end = ReportSharedFailure(failureNumber, Wording(state.bmmName))) return *end;
  if (failureNumber == failure::kFileNotFound) return ReportFileNotFound(state);
  ReportUnexpected(failureNumber);
  return FailureEnd::Stop;
}

void ReportOutOfMemoryAtStart() {
  ReportSharedFailure(failure::kOutOfMemory, Wording({}));
  FlushConsole();
}

FailureEnd ReportEndingFailure(const MemlocState& state, int failureNumber) {
  const FailureEnd end = ReportFailure(state, failureNumber);
  // Continue comes back before anything is printed, so the unexpected block below is the sole
  // output.
  if (end != FailureEnd::Continue) return end;
  ReportUnexpected(failureNumber);
  return FailureEnd::Stop;
}

}  // namespace zentar::memloc
