// Constant expressions of the extended language: numbers, names and the C operators
// + - * / % & | ^ ~ << >>, evaluated in 64 bits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zentar::assembler::extended {

// The value of a CONSTANT or label name, or nothing when the name is not known (yet).
using NameLookup = std::function<std::optional<std::int64_t>(std::string_view name)>;

struct Evaluation {
  std::optional<std::int64_t> value;  // set when the expression is sound
  std::string error;                  // why it is not, in plain words
  std::string unknownName;            // the name that was not known, when that was why
};

// Brackets nest at most this deep; deeper ones are refused instead of exhausting the stack.
constexpr int kMaxBracketDepth = 64;

// Numbers: hexadecimal digits as in the plain language (any count of them inside an
// expression), #decimal, %binary, and a character in single quotes with the escapes
// \n \r \t \0 \\ \' \". A word of two hexadecimal digits is a number (no name may take
// that form); any other word that starts with a letter or "_" is a name.
Evaluation Evaluate(std::string_view text, const NameLookup& lookUp);

// Whether an operand uses anything of the extended language, so that it must be
// evaluated; a plain operand is left for the plain checks to read as they always have.
// A single name in brackets, "(sY)", is the indirect register of the plain language.
bool NeedsEvaluation(std::string_view operand);

// A text in single quotes, as the front end's messages name what was written.
std::string Quoted(std::string_view text);

}  // namespace zentar::assembler::extended
