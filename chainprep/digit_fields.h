// The hexadecimal TDI and SMASK fields of the bypass statements, for a count of bits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zentar::chainprep {

// A field as an optional leading digit and a run of one repeated digit: all that n zero
// bits or 2^n - 1 need, so that very long fields need not be held whole in memory.
struct DigitField {
  std::string_view lead;
  char repeated = '0';
  std::int64_t repeatCount = 0;
};

// ceil(n/4) zeros; nothing for n of 0 or less.
DigitField ZeroField(std::int64_t bits);
// 2^n - 1 in upper-case hexadecimal; nothing for n of 0 or less.
DigitField MaskField(std::int64_t bits);

std::string zeroDigits(std::int64_t bits);
std::string maskDigits(std::int64_t bits);
std::string FieldText(const DigitField& field);

}  // namespace zentar::chainprep
