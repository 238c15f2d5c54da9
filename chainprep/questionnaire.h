// The chain questionnaire: asks for the FPGA and its neighbours on the JTAG chain and
// writes scanload.cnf, the SVF statements that scanload puts at the head of every file.
#pragma once

#include <istream>

namespace zentar::chainprep {

// What the run is doing, so that the failure handler can say what went wrong.
enum class Stage { kCreatingFile, kAsking };

// Steps 2 to 15, reading answers from `keyboard` and echoing each when `echo` is set;
// returns the exit status. File and memory failures, and the end of the input (failure
// 62), leave as a Failure with `stage` set.
int RunQuestionnaire(std::istream& keyboard, bool echo, Stage& stage);

}  // namespace zentar::chainprep
