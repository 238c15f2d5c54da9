// The hexadecimal TDI and SMASK fields of the bypass statements, for a count of bits.
#pragma once

#include <cstdint>
#include <string_view>

namespace zentar::chainprep {

// The digits of a field as an optional leading digit and a run of one repeated digit:
// all that n zero bits or 2^n - 1 need, so that very long fields are never held whole.
struct DigitField {
  std::string_view lead;
  char repeated = '0';
  std::int64_t repeatCount = 0;
};

// ceil(n/4) zeros; nothing for n of 0 or less.
DigitField zeroDigits(std::int64_t bits);
// 2^n - 1 in upper-case hexadecimal; nothing for n of 0 or less.
DigitField maskDigits(std::int64_t bits);

}  // namespace zentar::chainprep
