// The main line of chainprep: the banner, the questionnaire and the one failure handler.
#pragma once

#include <istream>

namespace zentar::chainprep {

// The whole run, reading answers from `keyboard`; returns the exit status.
int RunChainprep(std::istream& keyboard);

}  // namespace zentar::chainprep
