// The assembler's one failure handler: the message block for a failure number.
#pragma once

namespace zentar::assembler {

struct AssemblerState;

enum class FailureEnd {
  Stop,          // end at once, no closing lines
  ClosingLines,  // end through the driver's closing lines
  Continue,      // go on with the next step as if nothing failed
};

// Prints the block for `failureNumber` (which file it names depends on `stage`)
// and says how the run ends.
FailureEnd ReportFailure(const AssemblerState& state, int failureNumber);

// The unexpected-failure report ("err number = ..."), after which the run stops.
void ReportUnexpectedFailure(int failureNumber);

}  // namespace zentar::assembler
