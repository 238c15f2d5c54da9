// The waveform-viewer filter: one hexadecimal word per line in, its statement out, the
// translate-filter protocol of waveform viewers.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace zentar::zendis {

// The answer to one input line: the statement of the word ("JUMP NZ, 0A3"), or "?" for
// a line that holds no word. Blanks and a CR around the digits are ignored, and leading
// zeros and lower-case digits are accepted, as viewers write values in many ways.
std::string FilterAnswer(std::string_view line);

// Answers every line of `in` until it ends, each answer a line of its own, flushed at
// once: the viewer waits for it before it sends the next word.
void RunFilter(std::istream& in, std::ostream& out);

}  // namespace zentar::zendis
