#include "assembler/analysis.h"

namespace zentar::assembler {

// Placeholder until the checks run in memory; it finds nothing.
Analysis Analyse(std::string_view, const AnalysisOptions&) { return {}; }

std::optional<std::vector<std::string>> ReformatSource(std::string_view) { return std::nullopt; }

}  // namespace zentar::assembler
