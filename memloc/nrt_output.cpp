#include "memloc/nrt_output.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kInstPrefix = "inst ";

// Next CR or LF in a chunk. The last position of each is kept, so every character
// is searched once however short the lines are.
class LineEndFinder {
 public:
  explicit LineEndFinder(std::string_view chunk)
      : chunk_(chunk), nextCr_(Find('\r', 0)), nextLf_(Find('\n', 0)) {}

  // Index of the first line end at or after `from`; the chunk size when there is none.
  std::size_t Next(std::size_t from) {
    if (nextCr_ < from) nextCr_ = Find('\r', from);
    if (nextLf_ < from) nextLf_ = Find('\n', from);
    return std::min(nextCr_, nextLf_);
  }

 private:
  std::size_t Find(char wanted, std::size_t from) const {
    const void* found = std::memchr(chunk_.data() + from, wanted, chunk_.size() - from);
    return found == nullptr ? chunk_.size() : static_cast<const char*>(found) - chunk_.data();
  }

  std::string_view chunk_;
  std::size_t nextCr_;
  std::size_t nextLf_;
};

// Whether a line that starts with `start` may still begin with "inst ".
bool MayBeInstLine(std::string_view start) {
  const std::size_t compared = std::min(start.size(), kInstPrefix.size());
  return start.substr(0, compared) == kInstPrefix.substr(0, compared);
}

void TakeIfBlockRam(std::string_view line, BlockRamTable& table) {
  if (IsBlockRamLine(line)) table.AddFromLine(line);
}

}  // namespace

void ScanNrtOutput(TextReader& file, BlockRamTable& table) {
  // A line that runs past the buffered chunk: what it holds so far, while it may
  // still be an "inst " line; once it cannot, the rest of it is only skipped.
  std::string pending;
  bool lineOpen = false;
  bool skipping = false;

  for (std::string_view chunk = file.Available(); !chunk.empty(); chunk = file.Available()) {
    LineEndFinder finder(chunk);
    std::size_t position = 0;
    while (position < chunk.size()) {
      const std::size_t end = finder.Next(position);
      const bool complete = end < chunk.size();
      const std::string_view piece = chunk.substr(position, end - position);
      if (!lineOpen && complete) {
        if (piece.starts_with(kInstPrefix)) TakeIfBlockRam(piece, table);
      } else if (!skipping) {
        pending.append(piece);
        if (!MayBeInstLine(pending)) {
          skipping = true;
          pending.clear();
        } else if (complete) {
          TakeIfBlockRam(pending, table);
        }
      }
      if (complete) {
        lineOpen = false;
        skipping = false;
        pending.clear();
        position = end + 1;
      } else {
        lineOpen = true;
        position = end;
      }
    }
    file.Consume(chunk.size());
  }
  // The last line needs no line end.
  if (lineOpen && !skipping) TakeIfBlockRam(pending, table);
}
