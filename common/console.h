// Console output: every line ends with CR LF, on every platform.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace zentar {

void PrintLine(std::string_view text = {});
// Lines of a message block, one console line each.
void PrintLines(std::initializer_list<std::string_view> lines);
// An error block as the programs print them: an empty line, then the lines.
void PrintMessageBlock(std::initializer_list<std::string_view> lines);
// One console line made of pieces printed one after the other, so that a long name in a
// message is never copied to build the line.
void PrintJoinedLine(std::initializer_list<std::string_view> pieces);
// Text without a line end, for prompts and for messages that end a run mid-line.
void PrintText(std::string_view text);
// For a console line made in place: where up to `size` characters go when standard
// output's own buffer has room for them without a flush, null otherwise (a terminal, say,
// which takes each line as it ends). The caller fills some and hands the place after them
// to ConsoleFilled; what goes out, and when, is as if PrintText had been given it.
char* ConsoleRoom(std::size_t size);
void ConsoleFilled(char* end);
void FlushConsole();
// Only a terminal gets the control codes; transcripts and pipes stay plain text.
void ClearScreenOnTerminal();

}  // namespace zentar
