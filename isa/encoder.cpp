/*
 * Turns a statement into its 18-bit word. The mnemonic selects a table entry, the operand texts
 * select one of that entry's layouts, and each field of the layout is then filled from the operand
 * value at the same position. Nothing is validated here, so malformed values still produce a word.
 */
#include "isa/encoder.h"

#include <cstdint>
#include <iterator>

#include "common/hex.h"
#include "isa/instruction_set.h"
#include "isa/register_value.h"

namespace zentar::isa {

namespace {

std::uint32_t ConditionValue(std::string_view condition) {
  // The search skips index 0 because unmatched text falls through to 0 anyway, so an unknown
  // condition encodes like Z.
  for (std::uint32_t value = 1; value < std::size(kConditionNames); ++value)
    if (kConditionNames[value] == condition) return value;
  return 0;  // "Z"
}

std::uint32_t FieldValue(FieldKind kind, std::string_view value) {
  switch (kind) {
    case FieldKind::Register:
    case FieldKind::IndirectRegister:
      return RegisterNumberOfValue(value);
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
      return IsRegisterValue(op2Value);
    case LayoutChoice::SecondIsIndirectRegister:
      return IsIndirectRegisterValue(op2Value);
    case LayoutChoice::SecondGiven:
      return !op2Value.empty();
    case LayoutChoice::FirstGiven:
      return !op1Value.empty();
    case LayoutChoice::FirstIsEnable:
      // This choice reads the operand as written, not its resolved value, and the match is
      // case-sensitive.
      return operand1 == "ENABLE";
    case LayoutChoice::Otherwise:
      break;
  }
  // Otherwise accepts any operands, so a layout listed after it would never be reached.
  return true;
}

}  // namespace

std::optional<std::uint32_t> EncodeWord(const Instruction& entry, std::string_view operand1,
                                        std::string_view op1Value, std::string_view op2Value) {
  for (const WordLayout& layout : WordLayouts(entry.form)) {
    if (!Takes(layout, operand1, op1Value, op2Value)) continue;
    const std::string_view values[] = {op1Value, op2Value};
    std::uint32_t word = entry.opcodeBits | layout.bits;
    for (std::size_t index = 0; index < layout.fields.size(); ++index) {
      const Field& field = layout.fields[index];
      // The mask drops bits that overflow the field, which keeps them out of the opcode and
      // condition: JUMP FFF becomes 34000 | 3FF = 343FF.
      word |= (FieldValue(field.kind, values[index]) << field.shift) & FieldBits(field);
    }
    return word;
  }
  return std::nullopt;  // CONSTANT, NAMEREG and ADDRESS take no memory
}

std::string EncodeStatement(std::string_view instruction, std::string_view operand1,
                            std::string_view op1Value, std::string_view op2Value) {
  const Instruction* entry = FindInstruction(instruction);
  if (entry == nullptr) return {};  // an empty statement
  const std::optional<std::uint32_t> word = EncodeWord(*entry, operand1, op1Value, op2Value);
  return word ? HexText(*word, 5) : std::string();
}

}  // namespace zentar::isa
