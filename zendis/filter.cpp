/*
 * Feeds input a character at a time to a small state machine, and at each line end decodes the
 * word it holds and writes the statement. FilterAnswer runs the same machine over a whole string,
 * so both ways judge a line alike.
 */
#include "zendis/filter.h"

#include <cstdint>

#include "common/hex.h"
#include "isa/decoder.h"
#include "isa/word.h"

namespace zentar::zendis {

namespace {

constexpr std::string_view kBlanks = " \t\r";

bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

}  // namespace

// NoWord is final until the line is replaced. A blank before the first digit changes nothing, but
// one after it closes the word: in "3A5 7" the 7 arrives in AfterDigits and gives NoWord.
void FilterLine::Take(char c) {
  if (part_ == Part::NoWord) return;
  if (IsBlank(c)) {
    if (part_ == Part::Digits) part_ = Part::AfterDigits;
    return;
  }
  const int digit = HexDigitValue(c);
  if (digit < 0 || part_ == Part::AfterDigits) {
    part_ = Part::NoWord;
    return;
  }
  part_ = Part::Digits;
  word_ = word_ * 16 + static_cast<std::uint32_t>(digit);
  // Tested after each digit, so word_ cannot wrap around, and a 1 followed by many zeros is not
  // taken for 0.
  if (word_ > isa::kWordMask) part_ = Part::NoWord;
}

std::string FilterLine::Answer() const {
  if (part_ != Part::Digits && part_ != Part::AfterDigits) return "?";
  const isa::DecodedStatement statement = isa::Decode(word_);
  return isa::StatementText(statement.instruction, statement.operands);
}

std::string FilterAnswer(std::string_view line) {
  FilterLine judged;
  for (char c : line) judged.Take(c);
  return judged.Answer();
}

bool RunFilter(std::istream& in, std::ostream& out) {
  using Traits = std::istream::traits_type;
  std::streambuf& input = *in.rdbuf();
  FilterLine line;
  bool lineStarted = false;
  const auto answer = [&] {
    out << line.Answer() << '\n' << std::flush;
    line = {};
    lineStarted = false;
    return static_cast<bool>(out);
  };
  for (Traits::int_type c = input.sbumpc(); !Traits::eq_int_type(c, Traits::eof());
       c = input.sbumpc()) {
    const char character = Traits::to_char_type(c);
    if (character == '\n') {
      if (!answer()) return false;
      continue;
    }
    line.Take(character);
    // Set even by a blank, so a last line without its end is answered, while nothing is added
    // after a final line end.
    lineStarted = true;
  }
  // The last line may come without its line end.
  return !lineStarted || answer();
}

}  // namespace zentar::zendis
