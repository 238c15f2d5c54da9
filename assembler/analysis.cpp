#include "assembler/analysis.h"

#include <utility>

#include "assembler/extended_analysis.h"

namespace zentar::assembler {

namespace {

// Placeholder until the checks run in memory; it finds nothing.
Analysis AnalysePlain(std::string_view) { return {}; }

}  // namespace

Analysis Analyse(std::string_view sourceText, const AnalysisOptions& options) {
  // An opted-in source is analysed as its plain program, and its findings carried back.
  std::optional<PlainProgram> plain = PlainProgramOf(sourceText, options);
  Analysis analysis = AnalysePlain(plain ? std::string_view(plain->text) : sourceText);
  if (plain) CarryToOrigins(analysis, std::move(*plain), options);
  return analysis;
}

std::optional<std::vector<std::string>> ReformatSource(std::string_view) { return std::nullopt; }

}  // namespace zentar::assembler
