#include "memloc/nrt_output.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"
#include "memloc/block_ram_line.h"

namespace zentar::memloc {

namespace {

constexpr std::string_view kBlockRamMark = "RAMB16";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Index of the first CR or LF at or after `from`; the chunk size when there is none.
std::size_t LineEndFrom(std::string_view chunk, std::size_t from) {
  return from + FindAnyOf(chunk.substr(from), "\r\n");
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

// Reads the line from the file's place to its end once more, now for its entry.
void TakeLineReadAgain(TextReader& file, BlockRamTable& table) {
  BlockRamLineParser line;
  for (std::string_view chunk = file.Available(); !chunk.empty(); chunk = file.Available()) {
    const std::size_t end = LineEndFrom(chunk, 0);
    line.Feed(chunk.substr(0, end));
    if (end < chunk.size()) {
      file.Consume(end + 1);
      break;
    }
    file.Consume(end);
  }
  table.AddTaken(line);
}

}  // namespace

// A line is taken when it begins with "inst " and holds "RAMB16". The mark is rare, so
// the scan searches for it and looks at the lines around its hits only; ordinary lines
// are passed over without finding their line ends one by one.
void ScanNrtOutput(TextReader& file, BlockRamTable& table) {
  // A line that runs past the end of a chunk is only judged on the way; if it is a
  // block-RAM line, it is read again for its entry, so that no other line, however long,
  // is held at all. A file that cannot go back (a pipe) has the entry gathered on the way.
  const bool readAgain = file.CanGoBack();
  const auto keeping =
      readAgain ? BlockRamLineParser::Keeping::VerdictOnly : BlockRamLineParser::Keeping::Entry;
  BlockRamLineParser openLine;
  std::int64_t openLineStart = 0;
  bool lineOpen = false;
  const auto takeOpenLine = [&] {
    lineOpen = false;
    if (!openLine.IsBlockRamLine()) return false;
    if (!readAgain) {
      table.AddTaken(openLine);
      return false;
    }
    file.GoBackTo(openLineStart);
    TakeLineReadAgain(file, table);
    return true;
  };

  for (std::string_view chunk = file.Available(); !chunk.empty(); chunk = file.Available()) {
    std::size_t position = 0;  // always the start of a line of this chunk
    if (lineOpen) {
      const std::size_t end = LineEndFrom(chunk, 0);
      openLine.Feed(chunk.substr(0, end));
      if (end == chunk.size()) {
        file.Consume(chunk.size());
        continue;
      }
      if (takeOpenLine()) continue;  // the file has moved on past the line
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

    // The chunk's last line, unless a line end closed the chunk: the next chunk goes on
    // with it.
    const std::string_view last = chunk.substr(lastLineStart);
    if (!last.empty()) {
      openLine = BlockRamLineParser(keeping);
      openLine.Feed(last);
      openLineStart = file.Position() + static_cast<std::int64_t>(lastLineStart);
      lineOpen = true;
    }
    file.Consume(chunk.size());
  }
  // The last line needs no line end.
  if (lineOpen) takeOpenLine();
}

}  // namespace zentar::memloc
