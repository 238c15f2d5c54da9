// memloc's one failure handler: the message block for a failure number.
#pragma once

#include "common/failure_report.h"

namespace zentar::memloc {

struct MemlocState;

// Prints the block for `failureNumber` (what it says may depend on the stage and the
// file names) and says how the run ends.
FailureEnd ReportFailure(const MemlocState& state, int failureNumber);

}  // namespace zentar::memloc
