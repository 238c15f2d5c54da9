/*
 * Builds the digits in a new string through PutHexText.
 */
#include "common/hex.h"

namespace zentar {

std::string HexText(std::uint32_t value, std::size_t digits) {
  std::string text;
  PutHexText(text, value, digits);
  return text;
}

}  // namespace zentar
