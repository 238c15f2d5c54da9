/*
 * Converts between a word and its five digits, refusing unfit text but masking excess bits of a
 * number.
 */
#include "isa/word.h"

#include "common/hex.h"

namespace zentar::isa {

std::optional<std::uint32_t> ReadWord(std::string_view text) {
  if (text.size() != kWordDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  // Five digits reach FFFFF, so 40000 gets this far.
  if (value > kWordMask) return std::nullopt;
  return value;
}

std::string WordText(std::uint32_t word) { return HexText(word & kWordMask, kWordDigits); }

}  // namespace zentar::isa
