// Where the lines of a text in memory end: at each CR and each LF, found line after line
// in time linear in the text. A reader that takes a CR LF pair as one line end steps over
// its LF itself.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace zentar {

class LineEndFinder {
 public:
  // Lines are asked for from `first` on.
  explicit LineEndFinder(std::string_view text, std::size_t first = 0)
      : text_(text), nextCr_(Find('\r', first, text.size())) {}

  // Where the line that starts at `position` ends: at its CR or LF, or at the end of the
  // text. Positions are asked in increasing order. The next CR is kept from one call to
  // the next and an LF is looked for no further than it, so no search runs through the
  // rest of the text on every line of a text without one kind of line end: lone CRs, or
  // lone LFs, where the CR is looked for once.
  std::size_t EndOfLineAt(std::size_t position) {
    if (nextCr_ < position) nextCr_ = Find('\r', position, text_.size());
    return Find('\n', position, nextCr_);
  }

 private:
  // The place of the first `wanted` in [from, end), or `end`; memchr, much faster than
  // a test of each byte.
  std::size_t Find(char wanted, std::size_t from, std::size_t end) const {
    if (from >= end) return end;
    const void* found = std::memchr(text_.data() + from, wanted, end - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : end;
  }

  std::string_view text_;
  std::size_t nextCr_;  // the first CR at or after the last line start asked, or the end
};

}  // namespace zentar
