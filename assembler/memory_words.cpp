#include "assembler/memory_words.h"

#include <algorithm>

#include "common/hex.h"

namespace zentar::assembler {

std::int32_t Hex5ToLong(std::string_view word) {
  std::int32_t value = 0;
  for (char c : word.substr(0, 5)) {
    // Only upper-case hex digits reach here; anything else counts as 0 rather than wrapping.
    value = value * 16 + std::max(0, UpperHexDigitValue(c));
  }
  return value;
}

}  // namespace zentar::assembler
