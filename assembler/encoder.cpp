/*
 * Turns one statement, already split into an upper-case mnemonic and its operand values, into an
 * instruction word written as hex digits. The word is built as a string of '0' and '1' characters:
 * the mnemonic picks an opcode and a layout, the layout appends its fields from left to right, and
 * the finished string is converted to hex in one step. No state is kept between calls. The fields
 * of a layout have to add up to 18 characters, since no later step checks the bit count.
 */
#include "assembler/encoder.h"

namespace zentar::assembler {

namespace {

// Serves both directions: HexToBits looks up a digit's position here and BitsToHex5 indexes it by
// value. Only upper-case letters are listed, so hex text has to arrive in upper case.
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The bits of an entry must not be empty, because FindOpcode reports an unknown mnemonic by an
// empty view.
struct Opcode {
  std::string_view mnemonic;
  std::string_view bits;
};

// Register and constant operations: the second operand is a register or a value.
constexpr Opcode kRegisterOrConstant[] = {
    {"LOAD", "00000"}, {"AND", "00101"},     {"OR", "00110"},  {"XOR", "00111"},
    {"TEST", "01001"}, {"COMPARE", "01010"}, {"ADD", "01100"}, {"ADDCY", "01101"},
    {"SUB", "01110"},  {"SUBCY", "01111"},
};

// Port and store operations: the second operand is an address or an indirect register.
constexpr Opcode kPortOrStore[] = {
    {"INPUT", "00010"},
    {"OUTPUT", "10110"},
    {"FETCH", "00011"},
    {"STORE", "10111"},
};

constexpr std::string_view kShiftsAndRotates[] = {"SL0", "SL1", "SLX", "SLA", "RL",
                                                  "SR0", "SR1", "SRX", "SRA", "RR"};

std::string_view FindOpcode(std::string_view mnemonic, const auto& table) {
  for (const Opcode& entry : table)
    if (entry.mnemonic == mnemonic) return entry.bits;
  return {};
}

bool IsShiftOrRotate(std::string_view mnemonic) {
  for (std::string_view entry : kShiftsAndRotates)
    if (entry == mnemonic) return true;
  return false;
}

// The register digit of a value text such as "sA"; a missing digit counts as 0 so
// that the word keeps its 18 bits.
std::string DigitBits(std::string_view value, std::size_t position) {
  if (position >= value.size()) return "0000";
  return HexToBits(value.substr(position, 1));
}

// Reading from the end skips the register mark in front: "sA" gives 1010.
std::string LastDigitBits(std::string_view value) {
  return value.empty() ? std::string("0000") : DigitBits(value, value.size() - 1);
}

std::string_view ConditionCode(std::string_view condition) {
  if (condition == "NZ") return "01";
  if (condition == "C") return "10";
  if (condition == "NC") return "11";
  return "00";  // "Z"
}

// A lone operand is the target, and the three condition bits are 000. With two, the first is the
// condition and the second the target: JUMP NZ, 3FF becomes 11010 1 01 1111111111, which is 357FF.
std::string ProgramFlow(std::string_view opcode, std::string_view op1Value,
                        std::string_view op2Value) {
  std::string bits(opcode);
  std::string_view target = op1Value;
  if (op2Value.empty()) {
    bits += "000";
  } else {
    bits += "1";
    bits += ConditionCode(op1Value);
    target = op2Value;
  }
  bits += HexToBits(target);
  return bits;
}

std::string Return(std::string_view op1Value) {
  std::string bits = "10101";
  if (op1Value.empty()) {
    bits += "000";
  } else {
    bits += "1";
    bits += ConditionCode(op1Value);
  }
  // Zeros fill the ten bits where a jump carries its address, so a plain RETURN is 2A000.
  bits += "0000000000";
  return bits;
}

// The sub-code comes from the letters of the mnemonic: the direction from the second
// letter, the kind of fill from the last.
std::string ShiftOrRotate(std::string_view mnemonic, std::string_view op1Value) {
  const bool left = mnemonic[1] == 'L';
  const char last = mnemonic.back();
  // These are the first fourteen bits; the sub-code adds one for the direction, two for the kind
  // and one for the fill. SR1 ends in 1 11 1, RL in 0 01 0.
  std::string bits = "100000" + LastDigitBits(op1Value) + "0000";
  bits += left ? "0" : "1";
  switch (last) {
    case 'X':
      bits += left ? "10" : "01";
      break;
    case 'A':
      bits += "00";
      break;
    case 'R':
      bits += "10";
      break;
    case 'L':
      bits += "01";
      break;
    default:  // '0' or '1'
      bits += "11";
      break;
  }
  bits += last == '1' ? "1" : "0";
  return bits;
}

// The bit after the opcode tells a register (1) from a value or address (0). A register digit is
// followed by four zeros to take the same eight bits as a two-digit value: LOAD s1, 3F gives 0013F
// and COMPARE sA, sB gives 15AB0.
std::string WithSecondOperand(std::string_view opcode, std::string_view op1Value,
                              std::string_view op2Value, std::string_view registerMark,
                              std::size_t registerDigit) {
  const bool isRegister = op2Value.starts_with(registerMark);
  std::string bits(opcode);
  bits += isRegister ? "1" : "0";
  bits += LastDigitBits(op1Value);
  if (isRegister) {
    bits += DigitBits(op2Value, registerDigit) + "0000";
  } else {
    bits += HexToBits(op2Value);
  }
  return bits;
}

std::string StatementBits(std::string_view instruction, std::string_view operand1,
                          std::string_view op1Value, std::string_view op2Value) {
  if (instruction == "JUMP") return ProgramFlow("11010", op1Value, op2Value);
  if (instruction == "CALL") return ProgramFlow("11000", op1Value, op2Value);
  if (instruction == "RETURN") return Return(op1Value);
  if (IsShiftOrRotate(instruction)) return ShiftOrRotate(instruction, op1Value);
  // For an empty op2Value the subtraction wraps round, but the position is then not used, because
  // an empty text does not start with "s".
  if (const auto opcode = FindOpcode(instruction, kRegisterOrConstant); !opcode.empty())
    return WithSecondOperand(opcode, op1Value, op2Value, "s", op2Value.size() - 1);
  // In "(sA)" the register digit stands at index 2, before the closing bracket.
  if (const auto opcode = FindOpcode(instruction, kPortOrStore); !opcode.empty())
    return WithSecondOperand(opcode, op1Value, op2Value, "(s", 2);
  if (instruction == "RETURNI")
    return operand1 == "ENABLE" ? "111000000000000001" : "111000000000000000";
  if (instruction == "ENABLE") return "111100000000000001";
  if (instruction == "DISABLE") return "111100000000000000";
  if (instruction == "INST") return HexToBits(op1Value);
  return {};  // no word: empty, CONSTANT, NAMEREG, ADDRESS
}

}  // namespace

std::string EncodeStatement(std::string_view instruction, std::string_view operand1,
                            std::string_view op1Value, std::string_view op2Value) {
  // Empty bits mean that the statement takes no word and must stay apart from a word of zeros:
  // CONSTANT gives "", but LOAD s0, 00 gives "00000".
  const std::string bits = StatementBits(instruction, operand1, op1Value, op2Value);
  return bits.empty() ? std::string() : BitsToHex5(bits);
}

std::string HexToBits(std::string_view hex) {
  std::string bits;
  for (char c : hex) {
    const auto found = kHexDigits.find(c);
    const unsigned digit = found == std::string_view::npos ? 0 : static_cast<unsigned>(found);
    for (int bit = 3; bit >= 0; --bit) bits += ((digit >> bit) & 1U) != 0 ? '1' : '0';
  }
  // Three digits are cut from 12 to the 10 bits of an address, and five from 20 to the 18 of a
  // whole word. The two leading bits are dropped whatever they hold.
  if (bits.size() == 12) return bits.substr(2);
  if (bits.size() == 20) return bits.substr(2);
  return bits;
}

std::string BitsToHex5(std::string_view bits) {
  std::string hex;
  // Four bits at a time from the right, so that any length converts exactly.
  for (std::size_t end = bits.size(); end > 0;) {
    const std::size_t start = end >= 4 ? end - 4 : 0;
    unsigned digit = 0;
    for (std::size_t i = start; i < end; ++i) digit = digit * 2 + (bits[i] == '1' ? 1U : 0U);
    hex.insert(hex.begin(), kHexDigits[digit]);
    end = start;
  }
  // Stripping the zeros and padding again gives at least five digits for any input length; all
  // zeros strip to nothing and come back as 00000.
  const auto firstNonZero = hex.find_first_not_of('0');
  hex = firstNonZero == std::string::npos ? std::string() : hex.substr(firstNonZero);
  if (hex.size() < 5) hex.insert(0, 5 - hex.size(), '0');
  return hex;
}

}  // namespace zentar::assembler
