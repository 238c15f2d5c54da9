#include "common/console.h"

#include <unistd.h>
#include <cstdio>

namespace zentar {

void PrintText(std::string_view text) {
  // An empty view may hold a null pointer, which fwrite must not be given.
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintLine(std::string_view text) {
  PrintText(text);
  PrintText("\r\n");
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
