// Reading and checking the memory image, a .hex file of five-digit instruction words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_reader.h"
#include "isa/word.h"

namespace zentar::scanload {

// The words the program memory holds: an image of more is refused.
constexpr std::size_t kImageWords = isa::kMemoryWords;

// Five hexadecimal digits of either case, the first 0 to 3: an 18-bit word.
bool IsInstructionWord(std::string_view token);

struct BadWord {
  std::int64_t number = 0;  // counted from 1
  std::string shown;        // the token, cut short when very long
};

struct ImageWords {
  std::vector<std::string> words;  // at most kImageWords
  std::optional<BadWord> bad;      // the first token that is no instruction word
  bool tooMany = false;            // a word beyond kImageWords came
};

// Reads blank-separated tokens to the end of the image, up to the first bad one, or up to
// the first word beyond kImageWords. A bad token is read no further than it is shown, so
// an endless one cannot stall the program. Read failures are a Failure.
ImageWords ReadImageWords(TextReader& image);

}  // namespace zentar::scanload
