#include "isa/encoder.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "common/hex.h"
#include "isa/instruction_set.h"

namespace zentar::isa {

namespace {

// The number of a register value such as "sA" or "(sA)"; a missing digit counts as 0
// so that the word keeps its 18 bits.
std::uint32_t RegisterValue(std::string_view value) {
  if (value.starts_with('(')) value.remove_prefix(1);
  if (value.ends_with(')')) value.remove_suffix(1);
  return value.empty() ? 0 : UpperHexValue(value.substr(value.size() - 1));
}

std::uint32_t ConditionValue(std::string_view condition) {
  for (std::uint32_t value = 1; value < std::size(kConditionNames); ++value)
    if (kConditionNames[value] == condition) return value;
  return 0;  // "Z"
}

std::uint32_t FieldValue(FieldKind kind, std::string_view value) {
  switch (kind) {
    case FieldKind::Register:
    case FieldKind::IndirectRegister:
      return RegisterValue(value);
    case FieldKind::Condition:
      return ConditionValue(value);
    case FieldKind::Constant:
    case FieldKind::Address:
    case FieldKind::Word:
      break;
  }
  return UpperHexValue(value);
}

bool Takes(const WordLayout& layout, std::string_view operand1, std::string_view op1Value,
           std::string_view op2Value) {
  switch (layout.choice) {
    case LayoutChoice::SecondIsRegister:
      return op2Value.starts_with("s");
    case LayoutChoice::SecondIsIndirectRegister:
      return op2Value.starts_with("(s");
    case LayoutChoice::SecondGiven:
      return !op2Value.empty();
    case LayoutChoice::FirstGiven:
      return !op1Value.empty();
    case LayoutChoice::FirstIsEnable:
      return operand1 == "ENABLE";
    case LayoutChoice::Otherwise:
      break;
  }
  return true;
}

}  // namespace

std::string EncodeStatement(std::string_view instruction, std::string_view operand1,
                            std::string_view op1Value, std::string_view op2Value) {
  const Instruction* entry = FindInstruction(instruction);
  if (entry == nullptr) return {};  // an empty statement
  for (const WordLayout& layout : WordLayouts(entry->form)) {
    if (!Takes(layout, operand1, op1Value, op2Value)) continue;
    const std::string_view values[] = {op1Value, op2Value};
    std::uint32_t word = entry->opcodeBits | layout.bits;
    for (std::size_t index = 0; index < layout.fields.size(); ++index) {
      const Field& field = layout.fields[index];
      word |= (FieldValue(field.kind, values[index]) << field.shift) & FieldBits(field);
    }
    return HexText(word, 5);
  }
  return {};  // CONSTANT, NAMEREG and ADDRESS take no memory
}

std::string HexToBits(std::string_view hex) {
  std::string bits;
  for (char c : hex) {
    const auto digit = static_cast<unsigned>(std::max(0, UpperHexDigitValue(c)));
    for (int bit = 3; bit >= 0; --bit) bits += ((digit >> bit) & 1U) != 0 ? '1' : '0';
  }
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
  const auto firstNonZero = hex.find_first_not_of('0');
  hex = firstNonZero == std::string::npos ? std::string() : hex.substr(firstNonZero);
  if (hex.size() < 5) hex.insert(0, 5 - hex.size(), '0');
  return hex;
}

}  // namespace zentar::isa
