#include "assembler/checks.h"

#include <cstdint>
#include <initializer_list>

#include "assembler/state.h"
#include "common/console.h"
#include "common/hex.h"
#include "common/text.h"

namespace zentar::assembler {

namespace {
constexpr std::string_view kNameCharacters =
    "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

bool IsAddressLead(char c) { return c >= '0' && c <= '3'; }

void PrintInappropriateLabel(std::string_view name, std::string_view reason1,
                             std::string_view reason2) {
  PrintMessageBlock({"ERROR - Inappropriate label: " + std::string(name), reason1, reason2});
}
}  // namespace

std::string LookUpConstant(const AssemblerState& state, std::string_view name, long count) {
  const long stored = static_cast<long>(state.constantTable.size());
  for (long index = 0; index < count && index < stored; ++index) {
    const ConstantEntry& entry = state.constantTable[static_cast<std::size_t>(index)];
    if (entry.name == name) return entry.value;
  }
  return {};
}

int RegisterNumber(const AssemblerState& state, std::string_view text) {
  for (std::size_t index = 0; index < state.registerNameTable.size(); ++index)
    if (state.registerNameTable[index] == text) return static_cast<int>(index);
  return -1;
}

std::string ResolveRegisterName(const AssemblerState& state, std::string_view operand,
                                Report report) {
  std::string result;
  if (RegisterNumber(state, operand) != -1) {
    result = operand;
  } else if (operand.size() == 2) {
    const std::string candidate =
        ToLowerText(operand.substr(0, 1)) + ToUpperText(operand.substr(1, 1));
    if (RegisterNumber(state, candidate) != -1) result = candidate;
  }
  if (result.empty() && report == Report::On) {
    PrintMessageBlock({"ERROR - Invalid register name: " + std::string(operand),
                       "        Default register names are in the range 's0' to 'sF'.",
                       "        Note that NAMEREG directive replaces the default name,",
                       "        so check that user defined register names are consistant.",
                       "        User defined register names are case sensitive."});
  }
  return result;
}

std::string CheckFlagCondition(std::string_view operand) {
  const std::string upper = ToUpperText(operand);
  if (upper == "C" || upper == "NC" || upper == "Z" || upper == "NZ") return upper;
  PrintMessageBlock({"ERROR - Invalid flag condition operand: " + std::string(operand),
                     "        Valid flag conditions are 'Z', 'NZ', 'C' and 'NC."});
  return {};
}

std::string CheckAddress(std::string_view operand) {
  const std::string upper = ToUpperText(operand);
  if (upper.size() != 3) {
    PrintMessageBlock({"ERROR - Address is not 3-digits: " + std::string(operand)});
    return {};
  }
  if (IsAddressLead(upper[0]) && IsUpperHexDigit(upper[1]) && IsUpperHexDigit(upper[2]))
    return upper;
  PrintMessageBlock({"ERROR - Address is not valid: " + std::string(operand),
                     "        An address should be 3 hexadecimal digits in the",
                     "        range 000 to 3FF."});
  return {};
}

std::string CheckConstantValue(std::string_view operand) {
  const std::string upper = ToUpperText(operand);
  if (upper.size() == 2 && IsUpperHexDigit(upper[0]) && IsUpperHexDigit(upper[1])) return upper;
  return {};
}

std::string CheckStoreAddress(std::string_view operand) {
  const std::string upper = ToUpperText(operand);
  if (upper.size() != 2) {
    PrintMessageBlock(
        {"ERROR - Store address value '" + std::string(operand) + "' is not 2-digits."});
    return {};
  }
  if (IsAddressLead(upper[0]) && IsUpperHexDigit(upper[1])) return upper;
  PrintMessageBlock({"ERROR - Store address value '" + std::string(operand) + "' is not valid.",
                     "        A memory store address should be in the range 00 to 3F."});
  return {};
}

bool CheckLabelName(std::string_view name) {
  if (name.find_first_not_of(kNameCharacters) != std::string_view::npos) {
    PrintMessageBlock({"ERROR - Invalid label or name: " + std::string(name),
                       "        Valid characters are ",
                       "        'a' to 'z', 'A' to 'Z', '0' to '9', and underscore.",
                       "        Labels are case sensitive and must not contain spaces."});
    return false;
  }
  const std::string upper = ToUpperText(name);
  if (upper.size() == 2 && IsUpperHexDigit(upper[0]) && IsUpperHexDigit(upper[1])) {
    PrintInappropriateLabel(name, "        Label supplied can be confused with a 2-digit",
                            "        hexadecimal constant value.");
    return false;
  }
  if (upper.size() == 2 && upper[0] == 'S' && IsUpperHexDigit(upper[1])) {
    PrintInappropriateLabel(name, "        Label supplied can be confused with the",
                            "        specification of a register.");
    return false;
  }
  if (upper.size() == 3 && IsAddressLead(upper[0]) && IsUpperHexDigit(upper[1]) &&
      IsUpperHexDigit(upper[2])) {
    PrintInappropriateLabel(name, "        Label supplied can be confused with a 3-digit",
                            "        hexadecimal address specification.");
    return false;
  }
  return true;
}

int HexToInt(std::string_view text) {
  // Kept to 16 bits at every step, so a long text wraps instead of overflowing.
  std::int16_t value = 0;
  for (char c : text) {
    value = static_cast<std::int16_t>(value * 16 + UpperHexDigitValue(c));
  }
  return value;
}

std::string IntToHex3(int value) {
  unsigned rest = static_cast<std::uint16_t>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), kHexDigits[rest % 16]);
    rest /= 16;
  } while (rest != 0);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

}  // namespace zentar::assembler
