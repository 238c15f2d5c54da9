/*
 * Decides whether operands and names are acceptable and builds the console blocks for those that
 * are not. For addresses and names a finder function gives the reason of a refusal; the check and
 * the block function both ask that finder, so verdict and message cannot drift apart. The look-ups
 * of registers and constants read the tables in AssemblerState without changing them. ReportFaults
 * alone prints and writes to the state. Two converters between hexadecimal text and 16-bit numbers
 * complete the set.
 */
#include "assembler/checks.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "assembler/register_spelling.h"
#include "assembler/source_origins.h"
#include "assembler/state.h"
#include "common/console.h"
#include "common/hex.h"
#include "common/text.h"
#include "isa/instruction_set.h"

namespace zentar::assembler {

namespace {
constexpr std::string_view kNameCharacters =
    "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Addresses end at 3FF and store addresses at 3F, so a first digit of 0 to 3 followed by
// hexadecimal digits is the whole range check for both.
bool IsAddressLead(char c) { return c >= '0' && c <= '3'; }

ConsoleLines InappropriateLabel(std::string_view name, std::string_view reason1,
                                std::string_view reason2) {
  return Block({{"ERROR - Inappropriate label: ", name}, reason1, reason2});
}
}  // namespace

void ReportFaults(AssemblerState& state, const Faults& faults) {
  for (const Fault& fault : faults) {
    // Faults are printed one at a time so that each origin line comes directly below its own
    // block.
    PrintFaults({fault});
    // An extended source's statement says where it was written.
    if (const std::string origin = OriginLine(state, fault.line); !origin.empty())
      PrintLine(origin);
  }
  // A statement without faults must leave errorsFound as it was, and front() may not be called on
  // an empty list.
  if (faults.empty()) return;
  // Only its line and words are kept: the console lines look into the statement.
  if (!state.errorsFound)
    state.firstFault = {faults.front().line, faults.front().place, {}, faults.front().plain, {}};
  // Set only after the test above, which uses it to tell whether an earlier statement already
  // supplied firstFault. Set sooner, the first fault would not be kept.
  state.errorsFound = true;
}

ConsoleLines RegisterNameAdvice() {
  return {"        Default register names are in the range 's0' to 'sF'.",
          "        Note that NAMEREG directive replaces the default name,",
          "        so check that user defined register names are consistant."};
}

std::string LookUpConstant(const AssemblerState& state, std::string_view name, long count) {
  const auto index = state.constantTable.FirstIndexOf(name);
  // The first match decides alone: if it lies at or beyond `count`, later ones do too. An entry at
  // index 3 is found with a count of 4 but not with 3. The comparison is signed, so a count of 0
  // or -1 finds nothing.
  if (!index || static_cast<long>(*index) >= count) return {};
  return state.constantTable[*index].value;
}

int RegisterNumber(const AssemblerState& state, std::string_view text) {
  return state.registerNameTable.NumberOf(text);
}

std::string ResolveRegisterName(const AssemblerState& state, std::string_view operand) {
  const int number = ResolvedRegisterNumber(state, operand);
  // This has to come before the cast, which would turn -1 into a huge index. The name returned is
  // the table's spelling and not the operand's, so "S5" gives "s5".
  if (number < 0) return {};
  return state.registerNameTable[static_cast<std::size_t>(number)];
}

int ResolvedRegisterNumber(const AssemblerState& state, std::string_view operand) {
  // The spelling as written goes first, so if both XY and xY are register names, each finds its
  // own register.
  if (const int number = RegisterNumber(state, operand); number != -1) return number;
  // Only a name of two characters is retried, and only when the retry spells it otherwise.
  if (operand.size() != 2) return -1;
  // "SA" and "sa" both become "sA". A retry equal to the operand would only repeat the look-up
  // that has just failed.
  const std::string retried = RegisterCaseRetry(operand);
  return retried == operand ? -1 : RegisterNumber(state, retried);
}

ConsoleLines InvalidRegisterBlock(std::string_view operand) {
  ConsoleLines block = Block({{"ERROR - Invalid register name: ", operand}});
  Append(block, RegisterNameAdvice());
  block.emplace_back("        User defined register names are case sensitive.");
  return block;
}

std::string CheckFlagCondition(std::string_view operand) {
  return IsFlagCondition(operand) ? ToUpperText(operand) : std::string();
}

bool IsFlagCondition(std::string_view operand) {
  // Conditions are two letters at most: a longer text is none, and a shorter one is
  // upper-cased where it stands.
  if (operand.size() > 2) return false;
  // Left unset because the view below covers only the characters filled in: for "z" that is
  // upper[0] alone.
  char upper[2];
  for (std::size_t at = 0; at < operand.size(); ++at) upper[at] = UpperCase(operand[at]);
  return isa::IsConditionName({upper, operand.size()});
}

ConsoleLines InvalidConditionBlock(std::string_view operand) {
  return Block({{"ERROR - Invalid flag condition operand: ", operand},
                "        Valid flag conditions are 'Z', 'NZ', 'C' and 'NC."});
}

AddressFault FindAddressFault(std::string_view operand) {
  // The length goes first, so the indexing below stays inside the text. "FF" and "3ff0" are of the
  // wrong length, while "400" and "0g0" have three characters and are not valid.
  if (operand.size() != 3) return AddressFault::WrongLength;
  if (IsAddressLead(operand[0]) && IsHexDigit(operand[1]) && IsHexDigit(operand[2]))
    return AddressFault::None;
  return AddressFault::NotValid;
}

std::string CheckAddress(std::string_view operand) {
  if (FindAddressFault(operand) != AddressFault::None) return {};
  // The first character is a digit from 0 to 3 by now and has no upper case; "1aB" gives "1AB".
  return {operand[0], UpperCase(operand[1]), UpperCase(operand[2])};
}

// Meant for a refused operand: an accepted one would get the block for an address that is not
// valid.
ConsoleLines InvalidAddressBlock(std::string_view operand) {
  if (FindAddressFault(operand) == AddressFault::WrongLength)
    return Block({{"ERROR - Address is not 3-digits: ", operand}});
  return Block({"ERROR - Address is not valid: " + std::string(operand),
                "        An address should be 3 hexadecimal digits in the",
                "        range " + isa::RangeText(isa::kAddressRange) + "."});
}

std::string CheckConstantValue(std::string_view operand) {
  if (!IsConstantValue(operand)) return {};
  return {UpperCase(operand[0]), UpperCase(operand[1])};
}

bool IsConstantValue(std::string_view operand) {
  return operand.size() == 2 && IsHexDigit(operand[0]) && IsHexDigit(operand[1]);
}

AddressFault FindStoreAddressFault(std::string_view operand) {
  if (operand.size() != 2) return AddressFault::WrongLength;
  // "3F" is the last text accepted. "40" fails on its first digit and "3g" on its second.
  if (IsAddressLead(operand[0]) && IsHexDigit(operand[1])) return AddressFault::None;
  return AddressFault::NotValid;
}

std::string CheckStoreAddress(std::string_view operand) {
  if (FindStoreAddressFault(operand) != AddressFault::None) return {};
  return {operand[0], UpperCase(operand[1])};
}

ConsoleLines InvalidStoreAddressBlock(std::string_view operand) {
  if (FindStoreAddressFault(operand) == AddressFault::WrongLength)
    return Block({{"ERROR - Store address value '", operand, "' is not 2-digits."}});
  return Block({"ERROR - Store address value '" + std::string(operand) + "' is not valid.",
                "        A memory store address should be in the range " +
                    isa::RangeText(isa::kStoreAddressRange) + "."});
}

// An empty name is accepted, as it has no bad character and fits none of the lengths below. The
// character test goes first, so "a." is a bad character and nothing else. "ab", "s0" and "3ff" are
// taken for a value, a register and an address, while "sG" and "4AB" pass.
NameFault FindNameFault(std::string_view name) {
  if (FirstBadNameCharacter(name) != std::string_view::npos) return NameFault::BadCharacter;
  // Only names of two or three characters can be taken for something else, in any case.
  if (name.size() == 2 && IsHexDigit(name[0]) && IsHexDigit(name[1]))
    return NameFault::LikeConstantValue;
  if (name.size() == 2 && UpperCase(name[0]) == 'S' && IsHexDigit(name[1]))
    return NameFault::LikeRegister;
  if (name.size() == 3 && IsAddressLead(name[0]) && IsHexDigit(name[1]) && IsHexDigit(name[2]))
    return NameFault::LikeAddress;
  return NameFault::None;
}

std::size_t FirstBadNameCharacter(std::string_view name) {
  // One look-up per character, not a search of the set for each.
  static constexpr auto kIsNameCharacter = [] {
    std::array<bool, 256> allowed{};
    // The table is filled at compile time, and entries not named stay false. The cast matters
    // because char may be signed, and a byte such as C3 would then be a negative index.
    for (char c : kNameCharacters) allowed[static_cast<unsigned char>(c)] = true;
    return allowed;
  }();
  for (std::size_t index = 0; index < name.size(); ++index)
    if (!kIsNameCharacter[static_cast<unsigned char>(name[index])]) return index;
  return std::string_view::npos;
}

// An accepted name gives an empty block, so a caller may ask without checking first.
ConsoleLines InvalidNameBlock(std::string_view name) {
  switch (FindNameFault(name)) {
    case NameFault::None:
      break;
    case NameFault::BadCharacter:
      return Block({{"ERROR - Invalid label or name: ", name},
                    "        Valid characters are ",
                    "        'a' to 'z', 'A' to 'Z', '0' to '9', and underscore.",
                    "        Labels are case sensitive and must not contain spaces."});
    case NameFault::LikeConstantValue:
      return InappropriateLabel(name, "        Label supplied can be confused with a 2-digit",
                                "        hexadecimal constant value.");
    case NameFault::LikeRegister:
      return InappropriateLabel(name, "        Label supplied can be confused with the",
                                "        specification of a register.");
    case NameFault::LikeAddress:
      return InappropriateLabel(name, "        Label supplied can be confused with a 3-digit",
                                "        hexadecimal address specification.");
  }
  return {};
}

int HexToInt(std::string_view text) {
  // Kept to 16 bits at every step, so a long text wraps instead of overflowing.
  std::int16_t value = 0;
  for (char c : text) {
    // The sum is worked out as int and then cut to 16 bits. "FFFF" goes through 15, 255 and 4095
    // to 65535, which is kept as -1. A character that is no digit counts as -1, so "1G" gives 16 -
    // 1 = 15.
    value = static_cast<std::int16_t>(value * 16 + UpperHexDigitValue(c));
  }
  return value;
}

std::string IntToHex3(int value) {
  // Kept to 16 bits: three digits, or four from 1000 on.
  const unsigned bits = static_cast<std::uint16_t>(value);
  // Each shift picks four bits: 26 is 01A in hexadecimal, so shifts of 8, 4 and 0 give 0, 1 and A.
  // Bits above the sixteenth are already gone, so 0x10000 would give "000", and -1 gives "FFFF".
  const auto digit = [&](unsigned shift) { return kHexDigits[(bits >> shift) & 15U]; };
  if (bits < 0x1000U) return {digit(8), digit(4), digit(0)};
  return {digit(12), digit(8), digit(4), digit(0)};
}

}  // namespace zentar::assembler
