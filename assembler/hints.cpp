#include "assembler/hints.h"

#include <vector>

#include "assembler/state.h"
#include "assembler/suggestion.h"
#include "common/hex.h"
#include "common/text.h"

namespace zentar::assembler {

namespace {

constexpr std::size_t kLongestQuoted = 64;

}  // namespace

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text.substr(0, kLongestQuoted);
  if (text.size() > kLongestQuoted) quoted += "...";
  quoted += '\'';
  return quoted;
}

namespace {

std::string WithSuggestion(std::string message, std::string_view typed,
                           const std::vector<std::string_view>& candidates) {
  const std::string nearest = NearestName(typed, candidates);
  if (!nearest.empty()) message += "; did you mean " + Quoted(nearest) + "?";
  return message;
}

// The latest rename of the register that `operand` named before a NAMEREG, or nullptr
// when it never was a register's name.
const RegisterRename* LatestRenameOf(const AssemblerState& state, std::string_view operand) {
  std::string retried;
  if (operand.size() == 2)
    retried = ToLowerText(operand.substr(0, 1)) + ToUpperText(operand.substr(1, 1));
  for (const RegisterRename& rename : state.registerRenames) {
    if (rename.oldName != operand && rename.oldName != retried) continue;
    const RegisterRename* latest = &rename;
    for (const RegisterRename& later : state.registerRenames)
      if (later.registerNumber == rename.registerNumber && later.sourceLine > latest->sourceLine)
        latest = &later;
    return latest;
  }
  return nullptr;
}

const ConstantEntry* FindConstant(const AssemblerState& state, std::string_view name) {
  const auto index = state.constantTable.FirstIndexOf(name);
  return index ? &state.constantTable[*index] : nullptr;
}

const LabelEntry* FindLabel(const AssemblerState& state, std::string_view name) {
  const auto index = state.labelTable.FirstIndexOf(name);
  return index ? &state.labelTable[*index] : nullptr;
}

bool IsRegisterName(const AssemblerState& state, std::string_view name) {
  return !ResolveRegisterName(state, name, Report::Off).empty();
}

// "decimal 100 is written 64" for a number written in decimal where hexadecimal is read.
std::string DecimalHint(std::string_view operand, int digits) {
  if (operand.empty() || operand.size() > 4 ||
      operand.find_first_not_of("0123456789") != std::string_view::npos)
    return {};
  const int value = std::stoi(std::string(operand));
  const int largest = digits == 2 ? 0xFF : 0x3FF;
  if (value > largest)
    return "; every number is hexadecimal, and decimal " + std::string(operand) +
           " does not fit in " + std::to_string(digits) + " digits";
  std::string hex;
  for (int rest = value, count = 0; count < digits; ++count, rest /= 16)
    hex.insert(hex.begin(), kHexDigits[static_cast<std::size_t>(rest % 16)]);
  return "; every number is hexadecimal: decimal " + std::string(operand) + " is written " + hex;
}

std::vector<std::string_view> RegisterNames(const AssemblerState& state) {
  return {state.registerNameTable.begin(), state.registerNameTable.end()};
}

std::vector<std::string_view> ConstantNames(const AssemblerState& state) {
  std::vector<std::string_view> names;
  for (const ConstantEntry& entry : state.constantTable) names.push_back(entry.name);
  return names;
}

std::vector<std::string_view> LabelNames(const AssemblerState& state) {
  std::vector<std::string_view> names;
  for (const LabelEntry& entry : state.labelTable) names.push_back(entry.label);
  return names;
}

// "JUMP and CALL": the mnemonics of the table with one of two operand forms.
std::string MnemonicsOf(OperandForm form, OperandForm otherForm) {
  std::vector<std::string_view> names;
  for (const Instruction& entry : InstructionSet())
    if (entry.form == form || entry.form == otherForm) names.push_back(entry.mnemonic);
  std::string list;
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (index > 0) list += index + 1 == names.size() ? " and " : ", ";
    list += names[index];
  }
  return list;
}

std::string WrongKind(const AssemblerState& state, std::string_view operand, OperandPlace place) {
  const bool wantsRegister =
      place == OperandPlace::Register || place == OperandPlace::BracketedRegister;
  const bool wantsLabel = place == OperandPlace::JumpTarget;
  const std::string what = Quoted(operand);
  if (const ConstantEntry* constant = FindConstant(state, operand);
      constant != nullptr && (wantsRegister || wantsLabel))
    return what + " is a constant (" + constant->value + "), not " +
           (wantsLabel ? "a line label or a 3-digit address" : "a register");
  if (const LabelEntry* label = FindLabel(state, operand); label != nullptr && !wantsLabel)
    return what + " is a line label (address " + label->address + "); only " +
           MnemonicsOf(OperandForm::ProgramFlow, OperandForm::ProgramFlow) + " take labels";
  if (IsRegisterName(state, operand)) {
    if (wantsLabel) return what + " is a register, not a line label or a 3-digit address";
    if (place == OperandPlace::PortAddress || place == OperandPlace::StoreAddress)
      return "a register as the address must be in brackets: (" + std::string(operand) + ")";
  }
  if (place == OperandPlace::SecondOperand && IsBracketed(operand))
    return what + " is in brackets, which only " +
           MnemonicsOf(OperandForm::PortAddress, OperandForm::StoreAddress) + " take";
  return {};
}

}  // namespace

std::string OperandsTaken(OperandForm form) {
  switch (form) {
    case OperandForm::RegisterAndOperand:
      return "a register and a register, constant or 2-digit value";
    case OperandForm::PortAddress:
      return "a register and a port: (register), constant or 2-digit value";
    case OperandForm::StoreAddress:
      return "a register and a store address: (register), constant or 2-digit value 00 to 3F";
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
      return "one 5-digit hexadecimal word, 00000 to 3FFFF";
    case OperandForm::AddressDirective:
      return "one 3-digit hexadecimal address, 000 to 3FF";
    case OperandForm::ConstantDirective:
      return "a name and a 2-digit hexadecimal value";
    case OperandForm::NameregDirective:
      return "a register and its new name";
  }
  return {};
}

std::string UnknownInstruction(std::string_view typed) {
  std::vector<std::string_view> mnemonics;
  for (const Instruction& entry : InstructionSet()) mnemonics.push_back(entry.mnemonic);
  std::string message = Quoted(typed) + " is not an instruction or directive";
  // No mnemonic is near a word much longer than all of them; it is not copied to look.
  const std::string nearest =
      typed.size() > kLongestQuoted ? std::string() : NearestName(ToUpperText(typed), mnemonics);
  if (!nearest.empty()) message += "; did you mean " + Quoted(nearest) + "?";
  return message;
}

std::string OperandProblem(const AssemblerState& state, std::string_view operand,
                           OperandPlace place) {
  const bool takesRegister = place == OperandPlace::Register ||
                             place == OperandPlace::SecondOperand ||
                             place == OperandPlace::BracketedRegister;
  std::string_view inner = operand;
  if (place == OperandPlace::BracketedRegister && IsBracketed(operand))
    inner = TrimSpacesView(operand.substr(1, operand.size() - 2));
  if (const RegisterRename* rename = LatestRenameOf(state, inner);
      rename != nullptr && takesRegister)
    return std::string(inner) + " is called " +
           Quoted(state.registerNameTable[static_cast<std::size_t>(rename->registerNumber)]) +
           " since the NAMEREG on line " + std::to_string(rename->sourceLine);
  if (std::string wrong = WrongKind(state, inner, place); !wrong.empty()) return wrong;

  const std::string what = Quoted(operand);
  switch (place) {
    case OperandPlace::Register:
      return WithSuggestion(what + " is not a register name", inner, RegisterNames(state));
    case OperandPlace::BracketedRegister:
      return WithSuggestion(what + " does not name a register", inner, RegisterNames(state));
    case OperandPlace::SecondOperand: {
      std::vector<std::string_view> names = RegisterNames(state);
      for (std::string_view constant : ConstantNames(state)) names.push_back(constant);
      return WithSuggestion(
          what + " is not a register name, constant or 2-digit value" + DecimalHint(operand, 2),
          operand, names);
    }
    case OperandPlace::PortAddress:
    case OperandPlace::StoreAddress:
      return WithSuggestion(what + " is not a constant or a 2-digit " +
                                (place == OperandPlace::PortAddress ? "port" : "store") +
                                " address" + DecimalHint(operand, 2),
                            operand, ConstantNames(state));
    case OperandPlace::JumpTarget:
      return WithSuggestion(what + " is not a label, register name, constant or 3-digit address" +
                                DecimalHint(operand, 3),
                            operand, LabelNames(state));
  }
  return what + " is not valid here";
}

std::string StoreAddressOutOfRange(std::string_view operand, std::string_view value) {
  const bool isConstant = operand.size() != value.size() || ToUpperText(operand) != value;
  return "store address " + Quoted(operand) +
         (isConstant ? " is " + std::string(value) : std::string(" is too high")) +
         "; store addresses are 00 to 3F";
}

std::string NameProblem(std::string_view role, std::string_view name) {
  const std::string what = std::string(role) + " " + Quoted(name);
  switch (FindNameFault(name)) {
    case NameFault::None:
      break;
    case NameFault::BadCharacter: {
      const char bad = name[FirstBadNameCharacter(name)];
      std::string message = what + " holds " + (bad == ' ' ? "a space" : Quoted({&bad, 1})) +
                            "; names take only letters, digits and '_'";
      // A ":" anywhere before the comment ends a label, also inside an operand.
      if (role == "label") message += " (everything before a ':' is taken as the label)";
      return message;
    }
    case NameFault::LikeConstantValue:
      return what + " reads as a 2-digit hexadecimal value";
    case NameFault::LikeRegister:
      return what + " reads as a register name";
    case NameFault::LikeAddress:
      return what + " reads as a 3-digit hexadecimal address";
  }
  return what + " is not a valid name";
}

std::string ConstantDefinedBefore(const AssemblerState& state, std::string_view name) {
  const ConstantEntry* earlier = FindConstant(state, name);
  return "constant " + Quoted(name) + " is already defined" +
         (earlier ? " on line " + std::to_string(earlier->sourceLine) : std::string());
}

std::string RegisterNameIsConstant(const AssemblerState& state, std::string_view name) {
  const ConstantEntry* constant = FindConstant(state, name);
  return Quoted(name) + " is already the name of a constant" +
         (constant ? " (CONSTANT on line " + std::to_string(constant->sourceLine) + ")"
                   : std::string()) +
         "; a register cannot take it";
}

std::string AddressProblem(std::string_view operand) {
  if (FindAddressFault(operand) == AddressFault::WrongLength)
    return Quoted(operand) + " is not a 3-digit address 000 to 3FF" + DecimalHint(operand, 3);
  return Quoted(operand) + " is not an address 000 to 3FF";
}

std::string ConstantValueProblem(std::string_view operand) {
  return "constant value " + Quoted(operand) + " is not 2 hexadecimal digits, 00 to FF" +
         DecimalHint(operand, 2);
}

}  // namespace zentar::assembler
