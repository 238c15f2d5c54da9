// Name and value checks shared by the passes. A check returns the accepted text in its
// upper-case form, or the empty text (false for CheckLabelName) for a rejected one, and
// prints nothing; the block functions give the console block of a refusal.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "assembler/fault.h"

namespace zentar::assembler {

struct AssemblerState;

// Prints the console blocks of a statement's faults; the first fault of the run is kept
// and errorsFound set.
void ReportFaults(AssemblerState& state, const Faults& faults);

// The lines every message about a register name carries after its first line.
ConsoleLines RegisterNameAdvice();

// Value of the first of the first `count` constants named `name`, or empty.
std::string LookUpConstant(const AssemblerState& state, std::string_view name, long count);
// Index 0..15 of the register currently called `text`, or -1.
int RegisterNumber(const AssemblerState& state, std::string_view text);
// The register name `operand` stands for, retried as lower-upper when it has two
// characters ("S5" is "s5"); empty when it names none.
std::string ResolveRegisterName(const AssemblerState& state, std::string_view operand);
// Index 0..15 of the register that name stands for, or -1.
int ResolvedRegisterNumber(const AssemblerState& state, std::string_view operand);
ConsoleLines InvalidRegisterBlock(std::string_view operand);
std::string CheckFlagCondition(std::string_view operand);
// Whether `operand` names a flag condition, in any case.
bool IsFlagCondition(std::string_view operand);
ConsoleLines InvalidConditionBlock(std::string_view operand);
// Whether an operand is written in brackets, "(sY)", as the indirect register of
// INPUT, OUTPUT, FETCH and STORE is.
inline bool IsBracketed(std::string_view operand) {
  return operand.size() >= 2 && operand.front() == '(' && operand.back() == ')';
}

// Why an address or a name is refused; the checks below print a block for each kind,
// and the diagnostics describe it in plain words.
enum class AddressFault { None, WrongLength, NotValid };
enum class NameFault { None, BadCharacter, LikeConstantValue, LikeRegister, LikeAddress };
AddressFault FindAddressFault(std::string_view operand);
AddressFault FindStoreAddressFault(std::string_view operand);
NameFault FindNameFault(std::string_view name);
// Position of the first character a name may not hold, or npos.
std::size_t FirstBadNameCharacter(std::string_view name);

std::string CheckAddress(std::string_view operand);
ConsoleLines InvalidAddressBlock(std::string_view operand);
std::string CheckConstantValue(std::string_view operand);
// Whether `operand` is two hexadecimal digits in any case, a constant value.
bool IsConstantValue(std::string_view operand);
std::string CheckStoreAddress(std::string_view operand);
ConsoleLines InvalidStoreAddressBlock(std::string_view operand);
inline bool CheckLabelName(std::string_view name) { return FindNameFault(name) == NameFault::None; }
ConsoleLines InvalidNameBlock(std::string_view name);
int HexToInt(std::string_view text);
// `value` as an unsigned 16-bit number in upper-case hexadecimal, at least three digits.
std::string IntToHex3(int value);

}  // namespace zentar::assembler
