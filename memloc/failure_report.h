// memloc's one failure handler: the message block for a failure number.
#pragma once

#include "common/failure_report.h"

namespace zentar::memloc {

struct MemlocState;

// Prints the block for `failureNumber` (what it says may depend on the stage and the
// file names) and says how the run ends.
FailureEnd ReportFailure(const MemlocState& state, int failureNumber);

// The same for a failure that has ended the run's steps: one that could have been
// passed over where it happened (Continue) is reported as unexpected, and the run stops.
FailureEnd ReportEndingFailure(const MemlocState& state, int failureNumber);

// Memory ran out before the run's state was built: the block of failure 7 alone.
void ReportOutOfMemoryAtStart();

}  // namespace zentar::memloc
