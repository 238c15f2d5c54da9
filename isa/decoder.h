// Reading an 18-bit word back as the statement that encodes to it, from the same
// instruction-set table as the encoder.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentar::isa {

struct DecodedStatement {
  std::string instruction;  // upper case; INST for a word that no other statement gives
  // The operands as operand resolution leaves them with the default register names:
  // "s3", "(s3)", "0A", "0A3", "NZ", "ENABLE", "INTERRUPT", or the five digits of INST.
  std::array<std::string, 2> operands;
  std::optional<std::uint32_t> target;  // the program address of a JUMP or CALL
  std::size_t targetOperand = 0;        // which operand holds it
  std::string noEncoding;               // for INST: why the word has no other statement
};

// `word` (below 2^18) as a statement; EncodeStatement(instruction, operands[0],
// operands[0], operands[1]) gives the word back.
DecodedStatement Decode(std::uint32_t word);

// The statement as a source line writes it: "JUMP NZ, 0A3", "RETURN", "INST 3A123".
std::string StatementText(std::string_view instruction, const std::array<std::string, 2>& operands);

}  // namespace zentar::isa
