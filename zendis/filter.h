// The waveform-viewer filter: one hexadecimal word per line in, its statement out, the
// translate-filter protocol of waveform viewers.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace zentar::zendis {

// One input line judged a character at a time, keeping only the word read so far: only a
// word can be an answer, so a line of any length needs no more memory than a short one.
// Blanks and a CR around the digits are ignored, and leading zeros and lower-case digits
// are accepted, as viewers write values in many ways.
class FilterLine {
 public:
  void Take(char c);
  // The statement of the word ("JUMP NZ, 0A3"), or "?" for a line that holds no word.
  std::string Answer() const;

 private:
  enum class Part { BeforeDigits, Digits, AfterDigits, NoWord };
  Part part_ = Part::BeforeDigits;
  std::uint32_t word_ = 0;
};

// The answer to one whole line, as FilterLine gives it.
std::string FilterAnswer(std::string_view line);

// Answers every line of `in` until it ends, each answer a line of its own, flushed at
// once: the viewer waits for it before it sends the next word. False as soon as an answer
// cannot be written (the viewer is gone, or the output is full); the rest is not read.
bool RunFilter(std::istream& in, std::ostream& out);

}  // namespace zentar::zendis
