// Hexadecimal digits, for every program of the tool chain.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentar {

// The digits in upper case, indexed by their value.
inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The value of each character as an upper-case digit, -1 for a character that is none: a
// table, as every word, address and value of a run is read through it.
inline constexpr auto kUpperHexDigitValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (std::size_t value = 0; value < kHexDigits.size(); ++value)
    values[static_cast<unsigned char>(kHexDigits[value])] = static_cast<std::int8_t>(value);
  return values;
}();

// The value 0 to 15 of a digit 0-9 or A-F; -1 for any other character, lower case included.
inline int UpperHexDigitValue(char c) {
  return kUpperHexDigitValues[static_cast<unsigned char>(c)];
}
// The value 0 to 15 of a digit 0-9, A-F or a-f; -1 for any other character.
inline int HexDigitValue(char c) {
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return UpperHexDigitValue(c);
}

// The value of a text of upper-case hexadecimal digits; any other character counts as 0,
// so that a word built from it keeps its width.
inline std::uint32_t UpperHexValue(std::string_view text) {
  std::uint32_t value = 0;
  for (const char c : text) {
    const int digit = UpperHexDigitValue(c);
    value = value * 16 + static_cast<std::uint32_t>(digit < 0 ? 0 : digit);
  }
  return value;
}

// The lowest `digits` hexadecimal digits of `value`, upper case, with leading zeros.
std::string HexText(std::uint32_t value, std::size_t digits);
// The same written over `text`, which keeps its storage: for a text that is set again and
// again, where an assignment would copy a new text in. Inline, so that a fixed number of
// digits is written without a loop.
inline void PutHexText(std::string& text, std::uint32_t value, std::size_t digits) {
  text.resize(digits);
  for (std::size_t digit = digits; digit > 0; --digit, value >>= 4)
    text[digit - 1] = kHexDigits[value & 0xFU];
}

inline bool IsHexDigit(char c) { return HexDigitValue(c) >= 0; }
inline bool IsUpperHexDigit(char c) { return UpperHexDigitValue(c) >= 0; }

}  // namespace zentar
