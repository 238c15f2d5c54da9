/*
 * Describes a field by its bit count alone, without building the digits.
 */
#include "chainprep/digit_fields.h"

namespace zentar::chainprep {

DigitField zeroDigits(std::int64_t bits) {
  if (bits <= 0) return {};
  return {"", '0', (bits + 3) / 4};
}

DigitField maskDigits(std::int64_t bits) {
  if (bits <= 0) return {};
  // For 14 bits, 14 % 4 = 2 picks "3" and 14 / 4 = 3 adds "FFF": 3FFF.
  static constexpr std::string_view kLeads[] = {"", "1", "3", "7"};
  return {kLeads[bits % 4], 'F', bits / 4};
}

}  // namespace zentar::chainprep
