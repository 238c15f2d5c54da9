// Encoding of one statement into its 18-bit instruction word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentar::isa {

struct Instruction;

// The five-digit upper-case word of a statement, or the empty text for one that takes
// no memory (label or comment only, CONSTANT, NAMEREG, ADDRESS). Depends on nothing
// but its arguments; the values are those that operand resolution left.
std::string EncodeStatement(std::string_view instruction, std::string_view operand1,
                            std::string_view op1Value, std::string_view op2Value);

// The same word as a number, for a statement whose instruction is already looked up;
// nothing for one that takes no memory.
std::optional<std::uint32_t> EncodeWord(const Instruction& entry, std::string_view operand1,
                                        std::string_view op1Value, std::string_view op2Value);

}  // namespace zentar::isa
