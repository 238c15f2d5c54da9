#include "common/stderr_note.h"

#include <errno.h>

#include <cstdio>
#include <string>

namespace zentar {

namespace {

NoteLineEnd lineEnd = NoteLineEnd::kCrLf;

}  // namespace

void SetNoteLineEnd(NoteLineEnd end) { lineEnd = end; }

void SayOnStderr(std::string_view program, std::string_view text) {
  // One write, so that two programs sharing the terminal do not interleave within a line.
  std::string line;
  line.reserve(program.size() + text.size() + 4);
  line.append(program).append(": ").append(text);
  line.append(lineEnd == NoteLineEnd::kCrLf ? "\r\n" : "\n");
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void SayOnStderr(std::string_view text) { SayOnStderr(program_invocation_short_name, text); }

}  // namespace zentar
