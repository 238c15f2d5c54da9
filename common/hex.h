// Hexadecimal digits, for every program of the tool chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentar {

// The digits in upper case, indexed by their value.
inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The value 0 to 15 of a digit 0-9, A-F or a-f; -1 for any other character.
int HexDigitValue(char c);
// The value 0 to 15 of a digit 0-9 or A-F; -1 for any other character, lower case included.
int UpperHexDigitValue(char c);

// The value of a text of upper-case hexadecimal digits; any other character counts as 0,
// so that a word built from it keeps its width.
std::uint32_t UpperHexValue(std::string_view text);

// The lowest `digits` hexadecimal digits of `value`, upper case, with leading zeros.
std::string HexText(std::uint32_t value, std::size_t digits);

inline bool IsHexDigit(char c) { return HexDigitValue(c) >= 0; }
inline bool IsUpperHexDigit(char c) { return UpperHexDigitValue(c) >= 0; }

}  // namespace zentar
