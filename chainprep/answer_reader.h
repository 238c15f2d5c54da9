// The typed answers of the questionnaire: blank-separated tokens, several per line if wanted.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string_view>

namespace zentar::chainprep {

enum class AnswerKind { kWholeNumber, kNotWholeNumber, kInputEnded };

struct Answer {
  AnswerKind kind = AnswerKind::kInputEnded;
  std::int32_t value = 0;  // set for a whole number only
};

// Receives the characters of a token as they are read, in pieces; none when it is empty.
using Echo = std::function<void(std::string_view)>;

// Reads the next token: a whole number is an optional sign and decimal digits whose value
// fits a signed 32-bit integer. Tokens are taken character by character, so an answer is
// used as soon as its Enter is typed and a token of any length needs no memory.
Answer ReadAnswer(std::istream& keyboard, const Echo& echo = {});

}  // namespace zentar::chainprep
