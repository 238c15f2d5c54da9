#include "assembler/memory_words.h"

#include "common/hex.h"

namespace zentar::assembler {

std::int32_t Hex5ToLong(std::string_view word) {
  // Only upper-case hex digits reach here; anything else counts as 0 rather than wrapping.
  return static_cast<std::int32_t>(UpperHexValue(word.substr(0, 5)));
}

}  // namespace zentar::assembler
