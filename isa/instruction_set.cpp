/*
 * Constant tables describe each mnemonic, its operand form and the layouts of its word, and small
 * functions look them up. A mnemonic goes through FindInstruction to its entry, the entry's form
 * goes through WordLayouts to the ways its word can be written, and FieldMask tells which bits of
 * a layout belong to operands. The spans and pointers handed out refer to static arrays, so they
 * stay valid and callers own nothing. The one table made at run time is the look-up index, built
 * on the first call of FindInstruction and only read afterwards.
 */
#include "isa/instruction_set.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "common/hex.h"

namespace zentar::isa {

namespace {

// The five opcode bits stand at the top of the word.
constexpr std::uint32_t Opcode(std::uint32_t fiveBits) { return fiveBits << 13; }
// Ties the shift above to the mask in the header: 11111 lands on bits 13 to 17, which is 0x3E000.
static_assert(Opcode(0b11111) == kOpcodeMask);

// Set in the words whose second operand is a register, and in the conditional ones.
constexpr std::uint32_t kFormBit = 1U << 12;

// Register X fills bits 8 to 11. Register Y fills bits 4 to 7, which a constant also uses, so only
// kFormBit tells the two readings apart.
constexpr Field kRegisterX{FieldKind::Register, 8, 4};
constexpr Field kRegisterY{FieldKind::Register, 4, 4};
constexpr Field kIndirectY{FieldKind::IndirectRegister, 4, 4};
constexpr Field kConstant{FieldKind::Constant, 0, 8};
// The field is as wide as any constant, so its mask covers all eight bits; only the largest value
// differs.
constexpr Field kStoreAddress{FieldKind::Constant, 0, 8, kStoreAddressRange.largest};
constexpr Field kAddress{FieldKind::Address, 0, 10};
// Bits 10 and 11, just above the ten address bits and below kFormBit.
constexpr Field kCondition{FieldKind::Condition, 10, 2};

// The order within each array is the order of the operands in a statement, not that of the bits.
// The layouts below hold only spans of these arrays, which therefore need static storage.
constexpr Field kTwoRegisters[] = {kRegisterX, kRegisterY};
constexpr Field kRegisterAndConstant[] = {kRegisterX, kConstant};
constexpr Field kRegisterAndStoreAddress[] = {kRegisterX, kStoreAddress};
constexpr Field kRegisterAndIndirect[] = {kRegisterX, kIndirectY};
constexpr Field kConditionAndAddress[] = {kCondition, kAddress};
constexpr Field kAddressOnly[] = {kAddress};
constexpr Field kConditionOnly[] = {kCondition};
constexpr Field kRegisterOnly[] = {kRegisterX};
// This field covers all 18 bits, so FixedMask is 0 and the layout matches any word.
constexpr Field kWholeWord[] = {{FieldKind::Word, 0, 18}};

// The opcode bits, the layout bits and the fields are combined by OR. ADD has 0x18000, so ADD s3,
// 5A gives 0x1835A, while ADD s3, s5 adds kFormBit and gives 0x19350.
constexpr WordLayout kRegisterAndOperandLayouts[] = {
    {LayoutChoice::SecondIsRegister, kFormBit, kTwoRegisters, {}},
    {LayoutChoice::Otherwise, 0, kRegisterAndConstant, {}},
};

constexpr WordLayout kPortAddressLayouts[] = {
    {LayoutChoice::SecondIsIndirectRegister, kFormBit, kRegisterAndIndirect, {}},
    {LayoutChoice::Otherwise, 0, kRegisterAndConstant, {}},
};

constexpr WordLayout kStoreAddressLayouts[] = {
    {LayoutChoice::SecondIsIndirectRegister, kFormBit, kRegisterAndIndirect, {}},
    {LayoutChoice::Otherwise, 0, kRegisterAndStoreAddress, {}},
};

// JUMP has 0x34000: JUMP 3FF gives 0x343FF, and JUMP NZ, 3FF adds kFormBit and condition 1 in bit
// 10 for 0x357FF. Without a condition, bits 10 and 11 count as fixed zeros.
constexpr WordLayout kProgramFlowLayouts[] = {
    {LayoutChoice::SecondGiven, kFormBit, kConditionAndAddress, {}},
    {LayoutChoice::Otherwise, 0, kAddressOnly, {}},
};

// RETURN C is 0x2A000 with kFormBit and condition 2 in bits 10 and 11, so 0x2B800.
constexpr WordLayout kReturnLayouts[] = {
    {LayoutChoice::FirstGiven, kFormBit, kConditionOnly, {}},
    {LayoutChoice::Otherwise, 0, {}, {}},
};

// Bits 4 to 7 lie in no field and stay fixed at zero: SR0 s2 gives 0x2020E.
constexpr WordLayout kShiftOrRotateLayouts[] = {
    {LayoutChoice::Otherwise, 0, kRegisterOnly, {}},
};

// Only an operand written exactly ENABLE enables; PASS 2 admits no other spelling.
constexpr WordLayout kReturnInterruptLayouts[] = {
    {LayoutChoice::FirstIsEnable, 1, {}, "ENABLE"},
    {LayoutChoice::Otherwise, 0, {}, "DISABLE"},
};

// The layout adds no bit of its own; ENABLE and DISABLE differ in bit 0 of their opcodeBits in the
// table below.
constexpr WordLayout kInterruptFlagLayouts[] = {
    {LayoutChoice::Otherwise, 0, {}, "INTERRUPT"},
};

constexpr WordLayout kInstWordLayouts[] = {
    {LayoutChoice::Otherwise, 0, kWholeWord, {}},
};

// The low four bits of a shift or rotate: bit 3 is the direction (1 right), the rest
// the kind of fill.
constexpr std::uint32_t Shift(std::uint32_t subCode) { return Opcode(0b10000) | subCode; }

// A new entry needs fixed bits that no other layout shares, or a word could be read back in two
// ways. Directives carry 0 because they make no word, INST because its operand supplies every bit.
constexpr Instruction kInstructionSet[] = {
    {"LOAD", OperandForm::RegisterAndOperand, Opcode(0b00000)},
    {"AND", OperandForm::RegisterAndOperand, Opcode(0b00101)},
    {"OR", OperandForm::RegisterAndOperand, Opcode(0b00110)},
    {"XOR", OperandForm::RegisterAndOperand, Opcode(0b00111)},
    {"TEST", OperandForm::RegisterAndOperand, Opcode(0b01001)},
    {"COMPARE", OperandForm::RegisterAndOperand, Opcode(0b01010)},
    {"ADD", OperandForm::RegisterAndOperand, Opcode(0b01100)},
    {"ADDCY", OperandForm::RegisterAndOperand, Opcode(0b01101)},
    {"SUB", OperandForm::RegisterAndOperand, Opcode(0b01110)},
    {"SUBCY", OperandForm::RegisterAndOperand, Opcode(0b01111)},
    {"INPUT", OperandForm::PortAddress, Opcode(0b00010)},
    {"OUTPUT", OperandForm::PortAddress, Opcode(0b10110)},
    {"FETCH", OperandForm::StoreAddress, Opcode(0b00011)},
    {"STORE", OperandForm::StoreAddress, Opcode(0b10111)},
    {"JUMP", OperandForm::ProgramFlow, Opcode(0b11010)},
    {"CALL", OperandForm::ProgramFlow, Opcode(0b11000)},
    {"RETURN", OperandForm::Return, Opcode(0b10101)},
    {"SL0", OperandForm::ShiftOrRotate, Shift(0b0110)},
    {"SL1", OperandForm::ShiftOrRotate, Shift(0b0111)},
    {"SLX", OperandForm::ShiftOrRotate, Shift(0b0100)},
    {"SLA", OperandForm::ShiftOrRotate, Shift(0b0000)},
    {"RL", OperandForm::ShiftOrRotate, Shift(0b0010)},
    {"SR0", OperandForm::ShiftOrRotate, Shift(0b1110)},
    {"SR1", OperandForm::ShiftOrRotate, Shift(0b1111)},
    {"SRX", OperandForm::ShiftOrRotate, Shift(0b1010)},
    {"SRA", OperandForm::ShiftOrRotate, Shift(0b1000)},
    {"RR", OperandForm::ShiftOrRotate, Shift(0b1100)},
    {"RETURNI", OperandForm::ReturnInterrupt, Opcode(0b11100)},
    {"ENABLE", OperandForm::InterruptFlag, Opcode(0b11110) | 1},
    {"DISABLE", OperandForm::InterruptFlag, Opcode(0b11110)},
    {"INST", OperandForm::InstWord, 0},
    {"ADDRESS", OperandForm::AddressDirective, 0},
    {"CONSTANT", OperandForm::ConstantDirective, 0},
    {"NAMEREG", OperandForm::NameregDirective, 0},
};

}  // namespace

// Built by appending: g++ 12 warns falsely (-Wrestrict) on chained + in Release.
std::string RangeText(const ValueRange& range) {
  std::string text = HexText(0, range.digits);
  text.append(" to ").append(HexText(range.largest, range.digits));
  return text;
}

std::string QuotedRangeText(const ValueRange& range) {
  std::string text = "'";
  text.append(HexText(0, range.digits)).append("' to '");
  text.append(HexText(range.largest, range.digits)).append("'");
  return text;
}

// Derived from the layouts, so a form without any counts as taking no word and no second list has
// to agree.
bool TakesWord(OperandForm form) { return !WordLayouts(form).empty(); }

std::string OperandsTaken(OperandForm form) {
  switch (form) {
    case OperandForm::RegisterAndOperand:
      return "a register and a register, constant or 2-digit value";
    case OperandForm::PortAddress:
      return "a register and a port: (register), constant or 2-digit value";
    case OperandForm::StoreAddress:
      return "a register and a store address: (register), constant or 2-digit value " +
             RangeText(kStoreAddressRange);
    case OperandForm::ProgramFlow:
      return "a line label or 3-digit address, after a flag condition if it is conditional";
    case OperandForm::Return:
      return "no operand, or a flag condition";
    case OperandForm::ShiftOrRotate:
      return "one register";
    case OperandForm::ReturnInterrupt:
      return "ENABLE or DISABLE";
    case OperandForm::InterruptFlag:
      return "INTERRUPT";
    case OperandForm::InstWord:
      return "one 5-digit hexadecimal word, " + RangeText(kWordRange);
    case OperandForm::AddressDirective:
      return "one 3-digit hexadecimal address, " + RangeText(kAddressRange);
    case OperandForm::ConstantDirective:
      return "a name and a 2-digit hexadecimal value";
    case OperandForm::NameregDirective:
      return "a register and its new name";
  }
  // Every enumerator returns above; only a value outside the enumeration gets here.
  return {};
}

// Two registers give 0xFF0, a register and a constant 0xFFF. A layout without fields gives 0,
// which leaves all 18 bits fixed.
std::uint32_t FieldMask(const WordLayout& layout) {
  std::uint32_t mask = 0;
  for (const Field& field : layout.fields) mask |= FieldBits(field);
  return mask;
}

std::span<const Instruction> InstructionSet() { return kInstructionSet; }

namespace {

// A mnemonic of up to eight characters as one number, its first character lowest: two
// such are compared in one step instead of through a call to compare texts.
constexpr std::size_t kPackedAtMost = 8;

// The text must have at most kPackedAtMost characters: longer ones lose bits in the shift, and
// from twelve on the shift itself is undefined.
std::uint64_t Packed(std::string_view text) {
  // Unsigned bytes keep a character above 7F from spreading its sign into the higher bits.
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  if (size >= 4) {
    // Two loads of four that overlap: the characters they share are the same in both.
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    // Copying the bytes works at any alignment, which a cast to a wider pointer would not.
    std::memcpy(&first, bytes, 4);
    std::memcpy(&last, bytes + size - 4, 4);
    // For ADDCY the loads are ADDC and DDCY. The second moves up by 8 bits, so DDC falls on itself
    // and Y becomes the fifth byte; with four characters both loads coincide.
    return std::uint64_t{first} | (std::uint64_t{last} << (8 * (size - 4)));
  }
  std::uint64_t bits = 0;
  // Each byte is widened before the shift. OR packs to 0x524F.
  for (std::size_t at = 0; at < size; ++at) bits |= std::uint64_t{bytes[at]} << (8 * at);
  return bits;
}

// The entries by their packed mnemonic, in a table of open addressing large enough that
// a look-up mostly compares one slot.
constexpr std::size_t kSlotBits = 8;
// Probing stops only at a match or a free slot, so the table must never fill up; staying under
// half also keeps the probes short.
static_assert(std::size(kInstructionSet) < (std::size_t{1} << kSlotBits) / 2);

// The product wraps at 64 bits, and its top eight bits give a slot from 0 to 255.
std::size_t SlotOf(std::uint64_t bits) {
  return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits));
}

struct PackedEntry {
  std::uint64_t bits = 0;
  std::size_t size = 0;                // as a NUL packs like the end of a shorter mnemonic
  const Instruction* entry = nullptr;  // null: a free slot
};

}  // namespace

// The match is exact, case included. The index is a local static, so its construction is done once
// even when threads call at the same time.
const Instruction* FindInstruction(std::string_view mnemonic) {
  // Every statement looks its word up several times.
  static const auto kSlots = [] {
    // The empty braces matter: they set every entry to null, which marks all slots free.
    std::array<PackedEntry, std::size_t{1} << kSlotBits> slots{};
    for (const Instruction& entry : kInstructionSet) {
      // Mnemonics that cannot be packed stay out of the index and are left to the search through
      // the whole table at the end.
      if (entry.mnemonic.empty() || entry.mnemonic.size() > kPackedAtMost) continue;
      const std::uint64_t bits = Packed(entry.mnemonic);
      std::size_t slot = SlotOf(bits);
      // Steps past slots taken by other mnemonics, wrapping at the end, and stops at a free slot
      // or at the same mnemonic.
      while (slots[slot].entry != nullptr &&
             (slots[slot].bits != bits || slots[slot].size != entry.mnemonic.size()))
        slot = (slot + 1) % slots.size();
      // The first entry of a mnemonic is the one found, as in the order of the table.
      if (slots[slot].entry == nullptr) slots[slot] = {bits, entry.mnemonic.size(), &entry};
    }
    return slots;
  }();
  if (!mnemonic.empty() && mnemonic.size() <= kPackedAtMost) {
    const std::uint64_t bits = Packed(mnemonic);
    // Follows the same path as the insertion. Nothing is ever removed, so a free slot proves that
    // the mnemonic is absent.
    for (std::size_t slot = SlotOf(bits); kSlots[slot].entry != nullptr;
         slot = (slot + 1) % kSlots.size())
      if (kSlots[slot].bits == bits && kSlots[slot].size == mnemonic.size())
        return kSlots[slot].entry;
    return nullptr;
  }
  // Only an empty text or one of more than eight characters gets here, such as CONSTANTS.
  for (const Instruction& entry : kInstructionSet)
    if (entry.mnemonic == mnemonic) return &entry;
  return nullptr;
}

// The order inside each array counts: Otherwise stands last, as it would accept what a more
// specific layout is meant for.
std::span<const WordLayout> WordLayouts(OperandForm form) {
  switch (form) {
    case OperandForm::RegisterAndOperand:
      return kRegisterAndOperandLayouts;
    case OperandForm::PortAddress:
      return kPortAddressLayouts;
    case OperandForm::StoreAddress:
      return kStoreAddressLayouts;
    case OperandForm::ProgramFlow:
      return kProgramFlowLayouts;
    case OperandForm::Return:
      return kReturnLayouts;
    case OperandForm::ShiftOrRotate:
      return kShiftOrRotateLayouts;
    case OperandForm::ReturnInterrupt:
      return kReturnInterruptLayouts;
    case OperandForm::InterruptFlag:
      return kInterruptFlagLayouts;
    case OperandForm::InstWord:
      return kInstWordLayouts;
    // The empty span returned for these is what makes TakesWord false.
    case OperandForm::AddressDirective:
    case OperandForm::ConstantDirective:
    case OperandForm::NameregDirective:
      break;
  }
  return {};
}

}  // namespace zentar::isa
