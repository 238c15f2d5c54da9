// The banner of chainprep.
#pragma once

namespace zentar::chainprep {

// Prints the six banner lines, the last one empty.
void intro();

}  // namespace zentar::chainprep
