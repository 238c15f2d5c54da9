#include "common/hex.h"

namespace zentar {

std::uint32_t UpperHexValue(std::string_view text) {
  std::uint32_t value = 0;
  for (char c : text) {
    const int digit = UpperHexDigitValue(c);
    value = value * 16 + static_cast<std::uint32_t>(digit < 0 ? 0 : digit);
  }
  return value;
}

std::string HexText(std::uint32_t value, std::size_t digits) {
  std::string text(digits, '0');
  for (std::size_t digit = digits; digit > 0; --digit, value >>= 4)
    text[digit - 1] = kHexDigits[value & 0xFU];
  return text;
}

}  // namespace zentar
