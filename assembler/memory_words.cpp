#include "assembler/memory_words.h"

namespace zentar::assembler {

std::int32_t Hex5ToLong(std::string_view word) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  std::int32_t value = 0;
  for (char c : word.substr(0, 5)) {
    const auto digit = kHexDigits.find(c);
    // Only upper-case hex digits reach here; anything else counts as 0 rather than wrapping.
    value = value * 16 + (digit == std::string_view::npos ? 0 : static_cast<std::int32_t>(digit));
  }
  return value;
}

}  // namespace zentar::assembler
