// Numeric forms of the five-digit memory words, for PASS 10 and PASS 11.
#pragma once

#include <cstdint>
#include <string_view>

namespace zentar::assembler {

// The value of the first five characters of `word`, read as upper-case hexadecimal.
std::int32_t Hex5ToLong(std::string_view word);

}  // namespace zentar::assembler
