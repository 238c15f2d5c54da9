/*
 * Maps protocol positions to byte offsets and edits the text and its line index together, so each
 * change is located in the result of the previous one.
 */
#include "zenls/text_changes.h"

#include <algorithm>
#include <utility>

namespace zentar::zenls {

std::size_t OffsetOf(std::string_view text, const LineIndex& lines, const Position& position) {
  if (position.line < 0) return 0;
  if (position.line >= lines.LineCount()) return text.size();
  const std::string_view line = lines.Line(text, position.line);
  return lines.LineStart(position.line) + ByteFromUtf16(line, position.character);
}

void ApplyChanges(std::string& text, LineIndex& lines, std::vector<TextChange>& changes) {
  for (TextChange& change : changes) {
    if (!change.range) {
      text = std::move(change.text);
      lines = LineIndex(text);
      continue;
    }
    const std::size_t from = OffsetOf(text, lines, change.range->start);
    // An end before the start becomes an empty range: offsets 5 and 2 insert at 5, where `to -
    // from` would otherwise wrap around.
    const std::size_t to = std::max(from, OffsetOf(text, lines, change.range->end));
    text.replace(from, to - from, change.text);
    // Must follow the replace, as it reads the new text.
    lines.Replaced(text, from, to - from, change.text.size());
  }
}

std::size_t LongestAfter(std::size_t length, const std::vector<TextChange>& changes) {
  for (const TextChange& change : changes)
    length = change.range ? length + change.text.size() : change.text.size();
  return length;
}

}  // namespace zentar::zenls
