#include "isa/decoder.h"

#include <bit>
#include <vector>

#include "common/hex.h"
#include "isa/instruction_set.h"
#include "isa/register_value.h"

namespace zentar::isa {

namespace {

struct Candidate {
  const Instruction* entry;
  const WordLayout* layout;
};

std::uint32_t WantedBits(const Candidate& candidate) {
  return candidate.entry->opcodeBits | candidate.layout->bits;
}

// The fixed bits of the candidate that the word has wrong.
std::uint32_t Mismatch(std::uint32_t word, const Candidate& candidate) {
  return (word ^ WantedBits(candidate)) & FixedMask(*candidate.layout);
}

std::uint32_t FieldValue(std::uint32_t word, const Field& field) {
  return (word & FieldBits(field)) >> field.shift;
}

// Whether every field holds a value that an operand may give it.
bool FieldsInRange(std::uint32_t word, const WordLayout& layout) {
  for (const Field& field : layout.fields)
    if (FieldValue(word, field) > field.largest) return false;
  return true;
}

std::string OperandText(const Field& field, std::uint32_t value) {
  switch (field.kind) {
    case FieldKind::Register:
      return RegisterValueText(value);
    case FieldKind::IndirectRegister:
      return IndirectRegisterValueText(value);
    case FieldKind::Constant:
      return HexText(value, 2);
    case FieldKind::Address:
      return HexText(value, 3);
    case FieldKind::Condition:
      return std::string(kConditionNames[value]);
    case FieldKind::Word:
      break;
  }
  return HexText(value, 5);
}

// How the reasons name an operand: "sX", "(sY)", "kk", "aaa", "cc".
std::string Placeholder(const Field& field, std::size_t index) {
  switch (field.kind) {
    case FieldKind::Register:
      return index == 0 ? "sX" : "sY";
    case FieldKind::IndirectRegister:
      return "(sY)";
    case FieldKind::Constant:
      return "kk";
    case FieldKind::Address:
      return "aaa";
    case FieldKind::Condition:
      return "cc";
    case FieldKind::Word:
      break;
  }
  return "wwwww";
}

// How the reasons name a layout: "LOAD sX, sY", "JUMP cc, aaa", "RETURNI ENABLE".
std::string LayoutShape(const Candidate& candidate) {
  std::array<std::string, 2> operands;
  const auto& fields = candidate.layout->fields;
  for (std::size_t index = 0; index < fields.size() && index < operands.size(); ++index)
    operands[index] = Placeholder(fields[index], index);
  if (fields.empty()) operands[0] = std::string(candidate.layout->keyword);
  return StatementText(candidate.entry->mnemonic, operands);
}

// "bit 4" or "bits 9-0", and the bits of `value` there.
std::string BitRange(std::uint32_t bits) {
  const int high = std::bit_width(bits) - 1;
  const int low = std::countr_zero(bits);
  if (high == low) return std::string("bit ").append(std::to_string(high));
  return std::string("bits ").append(std::to_string(high)).append("-").append(std::to_string(low));
}

std::string BinaryDigits(std::uint32_t value, std::uint32_t bits) {
  std::string digits;
  for (int bit = std::bit_width(bits) - 1; bit >= std::countr_zero(bits); --bit)
    digits += ((value >> bit) & 1U) != 0 ? '1' : '0';
  return digits;
}

// Bits from the highest to the lowest set one of `bits`, all set.
std::uint32_t Span(std::uint32_t bits) {
  const int high = std::bit_width(bits) - 1;
  const int low = std::countr_zero(bits);
  return ((2U << high) - 1) & ~((1U << low) - 1);
}

// Every layout of every instruction, INST aside: INST takes any word.
std::vector<Candidate> AllLayouts() {
  std::vector<Candidate> layouts;
  for (const Instruction& entry : InstructionSet()) {
    if (entry.form == OperandForm::InstWord) continue;
    for (const WordLayout& layout : WordLayouts(entry.form)) layouts.push_back({&entry, &layout});
  }
  return layouts;
}

const std::vector<Candidate>& Layouts() {
  static const std::vector<Candidate> layouts = AllLayouts();
  return layouts;
}

// Why no layout takes the word. The layouts of its opcode are the candidates. Where
// they differ among themselves (the form bit, a sub-code) and the word fits none of
// them there, that is the reason; otherwise the candidate that the word misses by the
// lowest bits says which of its fixed bits are wrong.
std::string NoEncodingReason(std::uint32_t word) {
  std::vector<Candidate> candidates;
  for (const Candidate& candidate : Layouts())
    if ((Mismatch(word, candidate) & kOpcodeMask) == 0) candidates.push_back(candidate);
  if (candidates.empty())
    return std::string("no instruction has bits 17-13 = ").append(BinaryDigits(word, kOpcodeMask));

  for (const Candidate& candidate : candidates) {
    if (Mismatch(word, candidate) != 0) continue;
    const auto& fields = candidate.layout->fields;
    for (std::size_t index = 0; index < fields.size(); ++index)
      if (FieldValue(word, fields[index]) > fields[index].largest)
        return Placeholder(fields[index], index) + " must be " +
               OperandText(fields[index], fields[index].largest) + " or less in " +
               LayoutShape(candidate);
  }

  std::uint32_t fixedByAll = kWordMask & ~kOpcodeMask;
  for (const Candidate& candidate : candidates) fixedByAll &= FixedMask(*candidate.layout);
  std::uint32_t selector = 0;
  for (const Candidate& candidate : candidates)
    selector |= (WantedBits(candidate) ^ WantedBits(candidates.front())) & fixedByAll;

  const Candidate* closest = nullptr;
  for (const Candidate& candidate : candidates) {
    const std::uint32_t missed = Mismatch(word, candidate);
    if ((missed & selector) != 0) continue;
    if (closest == nullptr) {
      closest = &candidate;
      continue;
    }
    const std::uint32_t best = Mismatch(word, *closest);
    if (std::bit_width(missed) < std::bit_width(best) ||
        (std::bit_width(missed) == std::bit_width(best) &&
         std::popcount(missed) < std::popcount(best)))
      closest = &candidate;
  }
  if (closest == nullptr)
    return std::string("no instruction with bits 17-13 = ")
        .append(BinaryDigits(word, kOpcodeMask))
        .append(" has ")
        .append(BitRange(Span(selector)))
        .append(" = ")
        .append(BinaryDigits(word, Span(selector)));
  const std::uint32_t wrong = Span(Mismatch(word, *closest));
  return BitRange(wrong) + " must be " + BinaryDigits(WantedBits(*closest), wrong) + " in " +
         LayoutShape(*closest);
}

}  // namespace

DecodedStatement Decode(std::uint32_t word) {
  DecodedStatement statement;
  for (const Candidate& candidate : Layouts()) {
    if (Mismatch(word, candidate) != 0 || !FieldsInRange(word, *candidate.layout)) continue;
    statement.instruction = candidate.entry->mnemonic;
    const auto& fields = candidate.layout->fields;
    for (std::size_t index = 0; index < fields.size(); ++index) {
      const std::uint32_t value = FieldValue(word, fields[index]);
      statement.operands[index] = OperandText(fields[index], value);
      if (fields[index].kind == FieldKind::Address) {
        statement.target = value;
        statement.targetOperand = index;
      }
    }
    if (fields.empty()) statement.operands[0] = std::string(candidate.layout->keyword);
    return statement;
  }
  statement.instruction = "INST";
  statement.operands[0] = HexText(word, 5);
  statement.noEncoding = NoEncodingReason(word);
  return statement;
}

std::string StatementText(std::string_view instruction,
                          const std::array<std::string, 2>& operands) {
  std::string text(instruction);
  if (!operands[0].empty()) text += " " + operands[0];
  if (!operands[1].empty()) text += ", " + operands[1];
  return text;
}

}  // namespace zentar::isa
