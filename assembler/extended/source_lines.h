// The lines of a source text as the plain reading sees them, with their editor line numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentar::assembler::extended {

struct NumberedLine {
  long line = 0;     // as an editor counts it, from 1
  std::string text;  // TABs read as spaces, spaces at both ends removed; never empty
};

// CR, LF and CR LF each end a line; a character of code 26 ends the text and a UTF-8
// byte-order mark at its start is skipped, as the source reader does. Blank lines are left out.
std::vector<NumberedLine> NonBlankLines(std::string_view text);

// The marker that opts a source into the extended language: its first line, which the
// plain language reads as a comment.
inline constexpr std::string_view kExtendedMarker = ";@zentar extended";

// Whether the first line of `text` is the marker (spaces around it allowed).
bool OptsIn(std::string_view text);

}  // namespace zentar::assembler::extended
