// How a source line is cut into its parts, as places in it: the one cut behind PASS 1's
// CutLine and the analysis's statements. Inline: it runs once a line, and the calls and
// the copies of what they return would cost a good part of it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace zentar::assembler {

// Bytes [begin, end) of a line.
struct ByteSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

namespace line_cut {

// The first of bytes [from, to) of `line` that is not a space, or `to`.
inline std::size_t PastSpaces(std::string_view line, std::size_t from, std::size_t to) {
  while (from < to && line[from] == ' ') ++from;
  return from;
}

// Just after the last of bytes [from, to) of `line` that is not a space, or `from`.
inline std::size_t BeforeSpaces(std::string_view line, std::size_t from, std::size_t to) {
  while (to > from && line[to - 1] == ' ') --to;
  return to;
}

// The first `wanted` in bytes [from, to) of `line`, or `to`. The parts searched are a few
// characters long: a loop costs less than a library call.
inline std::size_t Find(std::string_view line, std::size_t from, std::size_t to, char wanted) {
  while (from < to && line[from] != wanted) ++from;
  return from;
}

}  // namespace line_cut

// Bytes `part` of `line` without the spaces at both ends; when they are all spaces,
// nothing where they end (as TrimSpacesView).
inline ByteSpan TrimmedSpan(std::string_view line, ByteSpan part) {
  const std::size_t begin = line_cut::PastSpaces(line, part.begin, part.end);
  if (begin == part.end) return {part.end, part.end};
  return {begin, line_cut::BeforeSpaces(line, begin, part.end)};
}

inline constexpr std::size_t kNoColon = static_cast<std::size_t>(-1);

// What comes before a line's comment.
struct LineHead {
  std::size_t end = 0;           // where its ';' is, or the line's size
  std::size_t colon = kNoColon;  // its first ':' before that
};

// The comment is found first, so a ":" or "," inside it has no effect. Each search is a
// memchr, far cheaper than a test of each byte; the head is viewed without substr's
// range check, as it lies in the line.
inline LineHead ReadHead(std::string_view line) {
  LineHead head;
  head.end = std::min(line.find(';'), line.size());
  if (const std::size_t colon = std::string_view(line.data(), head.end).find(':');
      colon != std::string_view::npos)
    head.colon = colon;
  return head;
}

// Where the parts of a statement stand in its line. A label and a second operand are
// there only when `labelled` and `twoOperands` say so.
struct HeadPlaces {
  ByteSpan label, instruction, operand1, operand2;
  bool labelled = false;
  bool twoOperands = false;
};

// The cut of `statement`, bytes of `line` before its comment without spaces at both ends,
// whose first ':' is at `colon` (or kNoColon): the label up to the colon, then the
// instruction up to a space and the operands after it, split at their first comma; each
// part without spaces at both ends, and empty where they end when it is only spaces.
// The statement is trimmed already, so each part is trimmed on its inner sides only.
inline HeadPlaces CutHead(std::string_view line, ByteSpan statement, std::size_t colon) {
  using namespace line_cut;
  HeadPlaces places;
  std::size_t begin = statement.begin;
  const std::size_t end = statement.end;
  if (colon != kNoColon) {
    places.labelled = true;
    // A label of no text stands at the colon, which the statement then starts with.
    places.label = {begin, BeforeSpaces(line, begin, colon)};
    begin = PastSpaces(line, colon + 1, end);
  }
  const std::size_t space = Find(line, begin, end, ' ');
  places.instruction = {begin, space};
  const ByteSpan operands{space == end ? end : PastSpaces(line, space + 1, end), end};
  const std::size_t comma = Find(line, operands.begin, operands.end, ',');
  if (comma == operands.end) {
    places.operand1 = operands;
    return places;
  }
  places.twoOperands = true;
  places.operand1 = {operands.begin, BeforeSpaces(line, operands.begin, comma)};
  places.operand2 = {PastSpaces(line, comma + 1, end), end};
  return places;
}

}  // namespace zentar::assembler
