// Console output: every line ends with CR LF, on every platform.
#pragma once

#include <string_view>

void PrintLine(std::string_view text = {});
// Text without a line end, for prompts and for messages that end a run mid-line.
void PrintText(std::string_view text);
void FlushConsole();
// Only a terminal gets the control codes; transcripts and pipes stay plain text.
void ClearScreenOnTerminal();
