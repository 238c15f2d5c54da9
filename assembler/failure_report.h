// The assembler's one failure handler: the message block for a failure number.
#pragma once

#include "common/failure_report.h"

namespace zentar::assembler {

struct AssemblerState;

// Prints the block for `failureNumber` (which file it names depends on `stage`)
// and says how the run ends (FailureEnd, shared with memloc).
FailureEnd ReportFailure(const AssemblerState& state, int failureNumber);

// Memory ran out before the run's state was built: the block of failure 7 alone.
void ReportOutOfMemoryAtStart();

// The unexpected-failure report ("err number = ..."), after which the run stops.
void ReportUnexpectedFailure(int failureNumber);

}  // namespace zentar::assembler
