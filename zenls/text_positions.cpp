#include "zenls/text_positions.h"

namespace zentar::zenls {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte, so
// that every byte is counted somewhere.
std::size_t SequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte >= 0xF0) return 4;
  if (byte >= 0xE0) return 3;
  if (byte >= 0xC0) return 2;
  return 1;
}

// Steps through the characters of a line: byte offset, UTF-16 offset and column of each.
struct Walker {
  std::string_view line;
  std::size_t byte = 0;
  long utf16 = 0;
  long column = 1;

  bool AtEnd() const { return byte >= line.size(); }
  long NextUnits() const { return SequenceLength(line[byte]) == 4 ? 2 : 1; }
  void Step() {
    utf16 += NextUnits();
    std::size_t length = 1;
    while (byte + length < line.size() && length < SequenceLength(line[byte]) &&
           IsContinuationByte(line[byte + length]))
      ++length;
    byte += length;
    ++column;
  }
};

}  // namespace

LineIndex::LineIndex(std::string_view text) {
  bool endSeen = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    starts_.push_back(start);
    ends_.push_back(i);
    const bool pair = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    if (!endSeen) lineEnd_ = pair ? "\r\n" : std::string(1, text[i]);
    endSeen = true;
    if (pair) ++i;
    start = i + 1;
  }
  starts_.push_back(start);
  ends_.push_back(text.size());
}

std::string_view LineIndex::Line(std::string_view text, long line) const {
  if (line < 0 || line >= LineCount()) return {};
  const auto index = static_cast<std::size_t>(line);
  return text.substr(starts_[index], ends_[index] - starts_[index]);
}

long Utf16FromColumn(std::string_view line, long column) {
  Walker walker{line};
  while (!walker.AtEnd() && walker.column < column) walker.Step();
  return walker.utf16;
}

long ColumnFromUtf16(std::string_view line, long offset) {
  Walker walker{line};
  while (!walker.AtEnd() && walker.utf16 + walker.NextUnits() <= offset) walker.Step();
  return walker.column;
}

std::size_t ByteFromUtf16(std::string_view line, long offset) {
  Walker walker{line};
  while (!walker.AtEnd() && walker.utf16 + walker.NextUnits() <= offset) walker.Step();
  return walker.byte;
}

std::size_t ByteFromColumn(std::string_view line, long column) {
  Walker walker{line};
  while (!walker.AtEnd() && walker.column < column) walker.Step();
  return walker.byte;
}

long Utf16Length(std::string_view text) {
  Walker walker{text};
  while (!walker.AtEnd()) walker.Step();
  return walker.utf16;
}

}  // namespace zentar::zenls
