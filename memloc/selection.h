// The question that picks the block RAM holding the program.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace zentar::memloc {

// A typed line, trimmed of blanks, is a number when it is an optional sign and then
// decimal digits, of any length; the number counts only when it is 1 to `count`.
struct Answer {
  bool isNumber = false;
  std::size_t selection = 0;  // set when the number is 1 to `count`
};
Answer ClassifyAnswer(const std::string& typed, std::size_t count);

// Asks until the answer is 1 to `count`; no answer when the input ends first. A line of
// more than 1024 characters is no number: it is read to its end, not kept.
// `echo` repeats each typed line after the prompt, for input that a terminal does
// not show (a pipe or a file), so the transcript reads as the screen would.
std::optional<std::size_t> AskSelection(std::size_t count, std::istream& input, bool echo);

}  // namespace zentar::memloc
