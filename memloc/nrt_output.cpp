#include "memloc/nrt_output.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace zentar::memloc {

namespace {

constexpr std::string_view kInstPrefix = "inst ";
constexpr std::string_view kBlockRamMark = "RAMB16";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Whether a line that starts with `start` may still begin with "inst ".
bool MayBeInstLine(std::string_view start) {
  const std::size_t compared = std::min(start.size(), kInstPrefix.size());
  return start.substr(0, compared) == kInstPrefix.substr(0, compared);
}

// Index of the first CR or LF at or after `from`; the chunk size when there is none.
std::size_t LineEndFrom(std::string_view chunk, std::size_t from) {
  while (from < chunk.size() && !IsLineEnd(chunk[from])) ++from;
  return from;
}

// Index where the line holding `index` begins, looking no further back than
// `lineStart`, which is known to begin a line.
std::size_t LineStartOf(std::string_view chunk, std::size_t index, std::size_t lineStart) {
  while (index > lineStart && !IsLineEnd(chunk[index - 1])) --index;
  return index;
}

void TakeIfBlockRam(std::string_view line, BlockRamTable& table) {
  if (IsBlockRamLine(line)) table.AddFromLine(line);
}

// How the line that runs past the end of a chunk goes on in the next one.
enum class OpenLine {
  None,      // the chunk ended with a line end
  Gathered,  // it may still be an "inst " line: its text so far is kept
  Skipped,   // it cannot be one: the rest of it is passed over
};

}  // namespace

// A line is taken when it begins with "inst " and holds "RAMB16". The mark is rare, so
// the scan searches for it and looks at the lines around its hits only; ordinary lines
// are passed over without finding their line ends one by one.
void ScanNrtOutput(TextReader& file, BlockRamTable& table) {
  std::string gathered;
  OpenLine open = OpenLine::None;

  for (std::string_view chunk = file.Available(); !chunk.empty(); chunk = file.Available()) {
    std::size_t position = 0;  // always the start of a line of this chunk
    if (open != OpenLine::None) {
      const std::size_t end = LineEndFrom(chunk, 0);
      if (open == OpenLine::Gathered) {
        gathered.append(chunk.substr(0, end));
        if (!MayBeInstLine(gathered)) {
          open = OpenLine::Skipped;
          gathered.clear();
        }
      }
      if (end == chunk.size()) {
        file.Consume(chunk.size());
        continue;
      }
      if (open == OpenLine::Gathered) TakeIfBlockRam(gathered, table);
      gathered.clear();
      open = OpenLine::None;
      position = end + 1;
    }

    std::size_t lastLineStart = position;
    for (std::size_t mark; (mark = chunk.find(kBlockRamMark, position)) != chunk.npos;) {
      const std::size_t start = LineStartOf(chunk, mark, position);
      const std::size_t end = LineEndFrom(chunk, mark);
      if (end == chunk.size()) {
        lastLineStart = start;
        break;
      }
      TakeIfBlockRam(chunk.substr(start, end - start), table);
      position = lastLineStart = end + 1;
    }
    if (lastLineStart == position) lastLineStart = LineStartOf(chunk, chunk.size(), position);

    // The chunk's last line, unless a line end closed the chunk: its text is kept while
    // it may still begin with "inst ", and the next chunk finishes it.
    const std::string_view last = chunk.substr(lastLineStart);
    if (last.empty()) {
      open = OpenLine::None;
    } else if (MayBeInstLine(last)) {
      gathered.assign(last);
      open = OpenLine::Gathered;
    } else {
      open = OpenLine::Skipped;
    }
    file.Consume(chunk.size());
  }
  // The last line needs no line end.
  if (open == OpenLine::Gathered) TakeIfBlockRam(gathered, table);
}

}  // namespace zentar::memloc
