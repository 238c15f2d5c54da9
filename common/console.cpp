#include "common/console.h"

#include <unistd.h>
#include <cstdio>
#include <cstring>

namespace zentar {

namespace {
// A console line up to this length goes out in one write.
constexpr std::size_t kLineJoinedUpTo = 256;
}  // namespace

// The programs print from one thread only: stdout need not be locked for each piece.
void PrintText(std::string_view text) {
  // An empty view may hold a null pointer, which fwrite must not be given.
  if (!text.empty()) fwrite_unlocked(text.data(), 1, text.size(), stdout);
}

void PrintLine(std::string_view text) {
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
