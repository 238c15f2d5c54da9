// Encoding of one statement into its 18-bit instruction word.
#pragma once

#include <string>
#include <string_view>

namespace zentar::isa {

// The five-digit upper-case word of a statement, or the empty text for one that takes
// no memory (label or comment only, CONSTANT, NAMEREG, ADDRESS). Depends on nothing
// but its arguments; the values are those that operand resolution left.
std::string EncodeStatement(std::string_view instruction, std::string_view operand1,
                            std::string_view op1Value, std::string_view op2Value);

// Four binary digits per hexadecimal digit, most significant first. A three-digit
// address keeps its rightmost 10 bits and a five-digit word its rightmost 18; other
// lengths stay whole. A character that is no upper-case hex digit counts as 0.
std::string HexToBits(std::string_view hex);

// The value of a text of binary digits (last character is bit 0, only "1" sets a bit)
// in upper-case hexadecimal, with leading zeros to at least five digits.
std::string BitsToHex5(std::string_view bits);

}  // namespace zentar::isa
