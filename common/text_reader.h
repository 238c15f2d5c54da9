// Buffered reading of text files, and the line reader the assembler and memloc share.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zentar {

// A file opened for reading. Text from a character of code 26 on counts as not
// present: the file ends just before it. A UTF-8 byte-order mark at the very start is
// skipped.
class TextReader {
 public:
  // Opens `path`; a file that cannot be opened is a Failure.
  explicit TextReader(const std::string& path);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // True when no character is left.
  bool AtEnd() { return Available().empty(); }
  // The characters buffered so far (empty only at the end), and how many of them are used up.
  // Inline, as every line of every file passes through them.
  std::string_view Available() {
    if (begin_ == end_) RefillWhileEmpty();
    return {buffer_.get() + begin_, end_ - begin_};
  }
  void Consume(std::size_t count) { begin_ += count < end_ - begin_ ? count : end_ - begin_; }
  // Keeps the characters not yet used and reads more after them, as far as the buffer has
  // room, so that a line cut by the buffer's end is found whole without measuring it; false
  // when nothing more came (the end of the file, or a buffer full of unused characters).
  bool ReadMore();
  // How many characters come before the first of `ends`, or before the end of the file.
  // A text longer than the buffer is measured by reading on and going back in the file.
  std::size_t MeasureUpTo(std::string_view ends);
  // Reading again from an earlier place, for a file that allows it (not a pipe): the place
  // of the next character, and going back to one.
  bool CanGoBack() const;
  std::int64_t Position() const;
  void GoBackTo(std::int64_t position);
  // The size of a regular file when it was opened (0 for a pipe or a device).
  std::size_t SizeWhenOpened() const { return sizeWhenOpened_; }
  // Closes the file early; it then reads as ended.
  void Close();
  const std::string& Path() const { return path_; }

 private:
  void Refill();
  void RefillWhileEmpty();
  // One read into the buffer from `at` on; returns how many characters came.
  ssize_t ReadSome(std::size_t at);

  int descriptor_ = -1;
  std::size_t sizeWhenOpened_ = 0;
  std::string path_;
  std::unique_ptr<char[]> buffer_;  // not cleared first: only what was read is ever used
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::int64_t bufferStart_ = 0;  // the place in the file of the buffer's first character
  std::int64_t readTo_ = 0;       // the place the next read starts at
  bool endReached_ = false;
  bool started_ = false;  // a byte-order mark is skipped only at the very start
};

// The text before the first of `ends` (which is consumed, not returned) or before the end
// of the file; `endedBy`, when given, receives that character, or NUL at the end. The
// string is allocated once, at its size, so a long line needs no more memory than itself.
std::string ReadUpTo(TextReader& file, std::string_view ends, char* endedBy = nullptr);

enum class TabHandling { KeepTabs, TabsToSpaces };

// The next `count` characters (fewer at the end of the file), in a string of that size.
std::string ReadCharacters(TextReader& file, std::size_t count, TabHandling tabs);

// What ended a line: a CR, an LF, or the end of the file.
enum class LineEnd { EndOfFile, CarriageReturn, LineFeed };

// A line that the buffer holds whole with its line end and without a TAB, as a view into
// the buffer that lasts until the next read; `length` characters (the line end too) make
// it up, to be consumed once the view is no longer needed.
struct BufferedLine {
  std::string_view text;
  LineEnd ended;
  std::size_t length;
};

// The next line as ReadTextLine would give it, without copying it, when the buffer holds it
// as above; nothing otherwise, and then ReadTextLine reads it.
std::optional<BufferedLine> FindBufferedLine(TextReader& file);

// The next line without its line end; CR and LF each end a line on their own, so a
// CR LF pair yields an empty line after the real one. Reading when no character is
// left is failure 62. `ended`, when given, receives what ended the line.
std::string ReadTextLine(TextReader& file, TabHandling tabs, LineEnd* ended = nullptr);

}  // namespace zentar
