// The analysis of a source in the extended language: the plain program is analysed in its
// place, and every span is carried back to the line the user wrote.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/analysis.h"
#include "assembler/extended/front_end.h"

namespace zentar::assembler {

// What Analyse checks for a source: the plain program of an opted-in source with the
// origins of its lines and the front end's own errors; nothing for a plain source, which
// is analysed as it stands.
struct PlainProgram {
  std::string text;  // the lines, LF after each
  std::vector<extended::Origin> origins;
  std::vector<std::pair<long, Finding>> errors;  // with their lines of `text`, from 1
};

// The analysed text's own name ("prog.zas" when the options give none).
std::string OwnFileName(const AnalysisOptions& options);

std::optional<PlainProgram> PlainProgramOf(std::string_view sourceText,
                                           const AnalysisOptions& options);

// Moves every span of an analysis of `program.text` to its origin (a span in a line the
// front end rewrote covers that whole line) and merges the front end's errors in, in
// file order.
void CarryToOrigins(Analysis& analysis, PlainProgram program, const AnalysisOptions& options);

}  // namespace zentar::assembler
