// Lines of a document and the two ways of counting a column in them: the analysis
// counts characters from 1 (a UTF-8 sequence is one), the protocol counts UTF-16 code
// units from 0 (a character above U+FFFF is two).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentar::zenls {

// A position as the protocol has it: a line from 0, a character in UTF-16 units from 0.
struct Position {
  long line = 0;
  long character = 0;
};

struct Range {
  Position start;
  Position end;
};

// Where each line of a text starts. Lines end at CR LF, a lone CR or a lone LF, as the
// protocol and editors count them; the text after the last line end is a line too. Only
// the starts are kept: a line's end follows from the next start and the text.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  long LineCount() const { return static_cast<long>(starts_.size()); }
  // The byte offset at which line `line` (from 0, inside the text) starts.
  std::size_t LineStart(long line) const { return starts_[static_cast<std::size_t>(line)]; }
  // The line `line` (from 0) without its end; empty outside the text.
  std::string_view Line(std::string_view text, long line) const;
  // The line end the text uses first ("\r\n", "\r" or "\n"); LF when it has none.
  std::string_view LineEnd(std::string_view text) const;
  // Brings the index up to date after `removed` bytes at `from` were replaced by
  // `inserted` bytes; `text` is the text after. Only the lines around the edit are read
  // again; the starts after it move by the difference.
  void Replaced(std::string_view text, std::size_t from, std::size_t removed, std::size_t inserted);

 private:
  std::vector<std::size_t> starts_;
};

// The UTF-16 offset at which the character numbered `column` (from 1) starts; the
// length of the line for a column past its end.
long Utf16FromColumn(std::string_view line, long column);
// The column (from 1) of the character that holds UTF-16 offset `offset`; one past the
// last character for an offset at or past the end.
long ColumnFromUtf16(std::string_view line, long offset);
// The byte offset at which UTF-16 offset `offset` falls; the line's length past its end.
std::size_t ByteFromUtf16(std::string_view line, long offset);
long Utf16Length(std::string_view text);
// The byte offset at which the character numbered `column` (from 1) starts; the line's
// length past its end.
std::size_t ByteFromColumn(std::string_view line, long column);

}  // namespace zentar::zenls
