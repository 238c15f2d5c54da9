// The edits of a didChange applied to a document's text in place: a range in protocol
// positions replaced by new text, or the whole text replaced.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zenls/text_positions.h"

namespace zentar::zenls {

struct TextChange {
  std::optional<Range> range;  // none: `text` is the whole new text
  std::string text;
};

// The byte offset of a position. Past the end of its line it is the line's end, past the
// last line the end of the text, as the protocol has a position default back to them.
std::size_t OffsetOf(std::string_view text, const LineIndex& lines, const Position& position);

// Applies `changes` in order, each to the text the one before left; the index follows
// every edit. The changes' texts are moved from.
void ApplyChanges(std::string& text, LineIndex& lines, std::vector<TextChange>& changes);

// The longest the text could be after these changes, counting what they insert and not
// what they remove.
std::size_t LongestAfter(std::size_t length, const std::vector<TextChange>& changes);

}  // namespace zentar::zenls
