// PASS 1: reads the source, echoes its non-blank lines and cuts each into a statement,
// which it writes to "pass1.dat" and hands on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/workfiles.h"
#include "common/text_reader.h"

namespace zentar::assembler {

// Bytes [begin, end) of a line.
struct ByteSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Bytes `part` of `line` without the spaces at both ends; when they are all spaces,
// nothing where they end (as TrimSpacesView). Inline: the spaces trimmed are few, a call
// would cost more than the loops.
inline ByteSpan TrimmedSpan(std::string_view line, ByteSpan part) {
  auto [begin, end] = part;
  while (begin < end && line[begin] == ' ') ++begin;
  if (begin == end) return {end, end};
  while (line[end - 1] == ' ') --end;
  return {begin, end};
}

inline constexpr std::size_t kNoColon = static_cast<std::size_t>(-1);

// A line up to its comment, found in one walk over it.
struct LineHead {
  std::size_t end = 0;           // where its ';' is, or the line's size
  std::size_t colon = kNoColon;  // its first ':' before that
};

LineHead ReadHead(std::string_view line);

// Where the parts of a head stand in its line. A label and a second operand are there
// only when `labelled` and `twoOperands` say so.
struct HeadPlaces {
  ByteSpan label, instruction, operand1, operand2;
  bool labelled = false;
  bool twoOperands = false;
};

// The cut of bytes `head` of `line` (text before any ';', its first ':' at `colon` or
// kNoColon): the label up to the colon, then the instruction up to a space and the
// operands, split at their first comma, each without spaces at both ends. A part that is
// only spaces is empty where those spaces end.
HeadPlaces CutHead(std::string_view line, ByteSpan head, std::size_t colon);

// Label, instruction, operands and comment of a trimmed, non-blank source line, as views
// into it: its head cut as CutHead cuts it.
StatementParts CutLine(std::string_view line);

Statements RunPass1(TextReader& source);
// The same for the plain program of an extended source; line i (from 1) is statement i.
Statements RunPass1(const std::vector<std::string>& lines);

}  // namespace zentar::assembler
