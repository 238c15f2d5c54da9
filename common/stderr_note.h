// The lines the programs add on standard error beside their console output: a warning,
// a wait, a file written in place. Each is "PROGRAM: TEXT" and reaches the terminal at
// once, ahead of console output still buffered.
#pragma once

#include <string_view>

namespace zentar {

// The tool chain's four programs end these lines with CR LF, as every line of their
// console; zendis and zenls, which keep today's command-line conventions, with LF.
enum class NoteLineEnd { kCrLf, kLf };
void SetNoteLineEnd(NoteLineEnd end);

void SayOnStderr(std::string_view program, std::string_view text);

// The same for the program as it was started (the last part of its path).
void SayOnStderr(std::string_view text);

}  // namespace zentar
