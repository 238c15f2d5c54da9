#include "common/console.h"

#include <unistd.h>
#include <cstdio>
#include <cstring>

#include "common/piece_copy.h"

namespace zentar {

namespace {
// A console line up to this length goes out in one write.
constexpr std::size_t kLineJoinedUpTo = 256;
}  // namespace

// Text that fits in what is left of standard output's buffer is put there directly, as the
// C library's own putc does: fwrite would copy it there just the same, at several times the
// cost of the copy for a line. Where the buffer cannot take it (full, or a terminal's line
// buffering, whose end is kept at its start), fwrite decides, so flushes, their failures
// and the order against standard error stay the library's.
char* ConsoleRoom(std::size_t size) {
#ifdef __GLIBC__
  // A line-buffered stream's write pointer runs past the end: no room then.
  char* const at = stdout->_IO_write_ptr;
  if (stdout->_IO_write_end > at && static_cast<std::size_t>(stdout->_IO_write_end - at) >= size)
    return at;
#else
  static_cast<void>(size);
#endif
  return nullptr;
}

void ConsoleFilled(char* end) {
#ifdef __GLIBC__
  stdout->_IO_write_ptr = end;
#else
  static_cast<void>(end);
#endif
}

// The programs print from one thread only: stdout need not be locked for each piece.
void PrintText(std::string_view text) {
  if (char* to = ConsoleRoom(text.size()))
    return ConsoleFilled(CopyPiece(to, text.data(), text.size()));
  // An empty view may hold a null pointer, which fwrite must not be given.
  if (!text.empty()) fwrite_unlocked(text.data(), 1, text.size(), stdout);
}

void PrintLine(std::string_view text) {
  if (char* to = ConsoleRoom(text.size() + 2)) {
    to = CopyPiece(to, text.data(), text.size());
    to[0] = '\r';
    to[1] = '\n';
    return ConsoleFilled(to + 2);
  }
  if (text.size() + 2 > kLineJoinedUpTo) {
    PrintText(text);
    PrintText("\r\n");
    return;
  }
  char line[kLineJoinedUpTo];
  if (!text.empty()) std::memcpy(line, text.data(), text.size());
  line[text.size()] = '\r';
  line[text.size() + 1] = '\n';
  fwrite_unlocked(line, 1, text.size() + 2, stdout);
}

void PrintLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) PrintLine(line);
}

void PrintJoinedLine(std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) PrintText(piece);
  PrintText("\r\n");
}

void PrintMessageBlock(std::initializer_list<std::string_view> lines) {
  PrintLine();
  PrintLines(lines);
}

void FlushConsole() { std::fflush(stdout); }

void ClearScreenOnTerminal() {
  if (::isatty(STDOUT_FILENO)) PrintText("\x1b[2J\x1b[H");
}

}  // namespace zentar
