// The instruction set: every mnemonic and directive, the operands it takes and how its
// 18-bit word is laid out. PASS 2 checks, PASS 4 resolves and the encoder builds words
// from this one table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "isa/word.h"

namespace zentar::isa {

// What a mnemonic takes as operands; it decides the check of PASS 2, the resolution of
// PASS 4 and the word layouts.
enum class OperandForm {
  RegisterAndOperand,  // sX, sY  or  sX, kk
  PortAddress,         // sX, (sY)  or  sX, pp
  StoreAddress,        // sX, (sY)  or  sX, ss (00 to 3F)
  ProgramFlow,         // aaa  or  cc, aaa
  Return,              // nothing  or  cc
  ShiftOrRotate,       // sX
  ReturnInterrupt,     // ENABLE  or  DISABLE
  InterruptFlag,       // INTERRUPT
  InstWord,            // a whole word in five hexadecimal digits
  AddressDirective,    // the directives take no memory
  ConstantDirective,
  NameregDirective,
};

// The values an operand may take, and how many hexadecimal digits write one.
struct ValueRange {
  std::uint32_t largest;
  std::size_t digits;
};

inline constexpr ValueRange kConstantRange{0xFF, 2};      // kk and pp
inline constexpr ValueRange kStoreAddressRange{0x3F, 2};  // ss
inline constexpr ValueRange kAddressRange{kLastAddress, kAddressDigits};
inline constexpr ValueRange kWordRange{kWordMask, kWordDigits};

// The text that names a range: "00 to 3F".
std::string RangeText(const ValueRange& range);
// Its smallest and largest value in quotes: "'00' to '3F'".
std::string QuotedRangeText(const ValueRange& range);

// What an operand field of a word holds.
enum class FieldKind {
  Register,          // sX: the register number
  IndirectRegister,  // (sY): the register number
  Constant,          // kk, pp or ss
  Address,           // aaa
  Condition,         // cc: Z 0, NZ 1, C 2, NC 3
  Word,              // the whole word of INST
};

// The flag conditions by the value of their field.
inline constexpr std::string_view kConditionNames[] = {"Z", "NZ", "C", "NC"};

// Whether an upper-case operand names a flag condition.
constexpr bool IsConditionName(std::string_view upper) {
  for (std::string_view name : kConditionNames)
    if (name == upper) return true;
  return false;
}

// The bits [shift, shift + width) of the word hold the field. An operand may give it
// values up to `largest` only: a store address fits in eight bits but stops at 3F.
struct Field {
  FieldKind kind;
  unsigned shift;
  unsigned width;
  std::uint32_t largest = ~0U;
};

// The bits of the word that hold `field`.
constexpr std::uint32_t FieldBits(const Field& field) {
  return ((1U << field.width) - 1) << field.shift;
}

// Which of its form's layouts a statement takes, decided by its operand values.
enum class LayoutChoice {
  SecondIsRegister,          // the second value is a register, "sY"
  SecondIsIndirectRegister,  // the second value is a bracketed register, "(sY)"
  SecondGiven,               // there is a second value
  FirstGiven,                // there is a first value
  FirstIsEnable,             // the first operand reads ENABLE
  Otherwise,
};

// The five opcode bits at the top of every word.
constexpr std::uint32_t kOpcodeMask = 0x1FU << 13;

// One way of writing a word. Its fields are listed in operand order: field i takes the
// value of operand i. A layout without fields may have a keyword as its operand.
struct WordLayout {
  LayoutChoice choice;
  std::uint32_t bits;  // fixed bits the layout adds to the opcode bits of the instruction
  std::span<const Field> fields;
  std::string_view keyword;
};

struct Instruction {
  std::string_view mnemonic;  // upper case
  OperandForm form;
  std::uint32_t opcodeBits;  // the opcode and any sub-code, in place in the word
};

// The bits of the word that hold an operand field of `layout`.
std::uint32_t FieldMask(const WordLayout& layout);

// The bits that are fixed for `layout`: a word has this layout of `instruction` when
// (word & FixedMask(layout)) == (instruction.opcodeBits | layout.bits).
inline std::uint32_t FixedMask(const WordLayout& layout) { return kWordMask & ~FieldMask(layout); }

// How many operands a statement of a form takes, at least and at most.
struct OperandCount {
  unsigned least;
  unsigned most;
};
constexpr OperandCount OperandsOf(OperandForm form) {
  switch (form) {
    case OperandForm::ProgramFlow:
      return {1, 2};
    case OperandForm::Return:
      return {0, 1};
    case OperandForm::ShiftOrRotate:
    case OperandForm::ReturnInterrupt:
    case OperandForm::InterruptFlag:
    case OperandForm::InstWord:
    case OperandForm::AddressDirective:
      return {1, 1};
    case OperandForm::RegisterAndOperand:
    case OperandForm::PortAddress:
    case OperandForm::StoreAddress:
    case OperandForm::ConstantDirective:
    case OperandForm::NameregDirective:
      break;
  }
  return {2, 2};
}

// Whether a statement of the form takes a word of program memory; the directives do not.
bool TakesWord(OperandForm form);

// What a form takes, in words: "a register and a register, constant or 2-digit value".
std::string OperandsTaken(OperandForm form);

std::span<const Instruction> InstructionSet();

// The entry of an upper-case mnemonic or directive, or nullptr.
const Instruction* FindInstruction(std::string_view mnemonic);

// The layouts of a form, most specific first; empty for the directives, which take no
// memory.
std::span<const WordLayout> WordLayouts(OperandForm form);

}  // namespace zentar::isa
