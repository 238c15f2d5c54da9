#include "common/hex.h"

namespace zentar {

std::string HexText(std::uint32_t value, std::size_t digits) {
  std::string text(digits, '0');
  for (std::size_t digit = digits; digit > 0; --digit, value >>= 4)
    text[digit - 1] = kHexDigits[value & 0xFU];
  return text;
}

}  // namespace zentar
