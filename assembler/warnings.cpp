#include "assembler/analysis.h"

namespace zentar::assembler {

// Placeholder until the warnings are written.
std::vector<Finding> FindWarnings(const Analysis&) { return {}; }

}  // namespace zentar::assembler
