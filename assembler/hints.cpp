/*
 * Words the messages for operands, names and values that a check has refused, looking for a likely
 * cause before it falls back on a near name. OperandProblem is the longest path: it tries the
 * register renames, then a known name of the wrong kind, then a number in the wrong form, and last
 * the names its place accepts. The state is only read, and the answer depends on what its tables
 * hold at the time of the call. The message functions do not check that the operand is wrong:
 * given a valid one, they still describe a problem.
 */
#include "assembler/hints.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "assembler/register_spelling.h"
#include "assembler/source_origins.h"
#include "assembler/state.h"
#include "assembler/suggestion.h"
#include "common/hex.h"
#include "common/text.h"

namespace zentar::assembler {

namespace {

// The message with its hint, or with the near name when there is no hint: a hint says
// what the text was meant to be, which a near name ('sA' for 'A') would contradict.
std::string WithSuggestion(std::string message, std::string_view hint, std::string_view typed,
                           const std::vector<std::string_view>& candidates) {
  // A hint brings its own "; " and is therefore joined as it stands.
  if (!hint.empty()) return message.append(hint);
  const std::string nearest = NearestName(typed, candidates);
  if (!nearest.empty()) message += "; did you mean " + Quoted(nearest) + "?";
  return message;
}

// The latest rename of the register that `operand` named before a NAMEREG, or nullptr
// when it never was a register's name.
const RegisterRename* LatestRenameOf(const AssemblerState& state, std::string_view operand) {
  // The operand is compared both as typed and in the form RegisterCaseRetry gives it, so either
  // can match an old name.
  const std::string retried = RegisterCaseRetry(operand);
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

// The first NAMEREG that gives a register the name `operand`, when it has not been
// carried out yet: the name is used above the line that makes it.
const NameregStatement* LaterNameregOf(const AssemblerState& state, std::string_view operand) {
  for (const NameregStatement& statement : state.nameregStatements) {
    if (statement.newName != operand) continue;
    // The source line links the two lists: a NAMEREG counts as carried out once a rename with its
    // line exists. Such a statement is passed over, and the search goes on to a later one that
    // gives the same name.
    const bool done = std::any_of(
        state.registerRenames.begin(), state.registerRenames.end(),
        [&](const RegisterRename& rename) { return rename.sourceLine == statement.sourceLine; });
    if (!done) return &statement;
  }
  return nullptr;
}

// The pointer leads into the table itself, so it is meant for use at once, before the table
// changes. Of several entries with the name, the first is taken.
const ConstantEntry* FindConstant(const AssemblerState& state, std::string_view name) {
  const auto index = state.constantTable.FirstIndexOf(name);
  return index ? &state.constantTable[*index] : nullptr;
}

const LabelEntry* FindLabel(const AssemblerState& state, std::string_view name) {
  const auto index = state.labelTable.FirstIndexOf(name);
  return index ? &state.labelTable[*index] : nullptr;
}

bool IsRegisterName(const AssemblerState& state, std::string_view name) {
  return !ResolveRegisterName(state, name).empty();
}

// How many digits a number takes where it stands, and the largest it may be there.
using NumberPlace = isa::ValueRange;

// Empty text must be ruled out here, because std::all_of is true for an empty range. Otherwise
// NumberHint would read an empty operand as zero and advise writing 00 in a two-digit place.
bool AllOf(std::string_view text, bool (*test)(char)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// A C-style "0x41".
bool HasHexPrefix(std::string_view operand) {
  // At least one digit must follow, so a bare "0x" does not count as a prefixed number.
  return operand.size() > 2 && operand[0] == '0' && (operand[1] == 'x' || operand[1] == 'X') &&
         AllOf(operand.substr(2), IsHexDigit);
}

// A character in quotes, "'A'".
bool IsCharacterLiteral(std::string_view operand) {
  return operand.size() == 3 && operand.front() == '\'' && operand.back() == '\'';
}

// The value of hexadecimal digits of either case, or nothing when it is beyond `largest`.
std::optional<std::uint32_t> HexValueUpTo(std::string_view digits, std::uint32_t largest) {
  // The digits must already be known to be hexadecimal. Testing after each digit also prevents
  // overflow on long text: with a largest value of FF, one more digit can bring the value to FFF
  // at most before the loop stops. Leading zeros do no harm.
  std::uint32_t value = 0;
  for (char digit : digits) {
    value = value * 16 + static_cast<std::uint32_t>(HexDigitValue(digit));
    if (value > largest) return std::nullopt;
  }
  return value;
}

std::string DecimalHint(std::string_view operand, NumberPlace place) {
  // The caller passes decimal digits only. The limit of five keeps std::stoul within range however
  // long the operand is; a longer number gets no hint, which leaves room for a near name.
  if (operand.size() > 5) return {};
  const auto value = static_cast<std::uint32_t>(std::stoul(std::string(operand)));
  // The largest value that the digits of the place can write: two digits give (1 << 8) - 1 = 255,
  // three give 4095.
  const std::uint32_t widest = (1U << (4 * place.digits)) - 1;
  const std::string decimal = "; every number is hexadecimal: decimal " + std::string(operand);
  // Two different limits are tested, the width first. At a store address, which ends at 3F,
  // decimal 300 does not fit in two digits at all, while decimal 100 fits as 64 but is too high.
  if (value > widest)
    return "; every number is hexadecimal, and decimal " + std::string(operand) +
           " does not fit in " + std::to_string(place.digits) + " digits";
  if (value > place.largest)
    return decimal + " is " + HexText(value, place.digits) + ", above " +
           HexText(place.largest, place.digits);
  return decimal + " is written " + HexText(value, place.digits);
}

// What a number that is not in the form of its place should be written as: hexadecimal
// without a prefix, a character as its code, exactly as many digits as the place takes
// (leading zeros are not decimal: 0100 is the address 100).
std::string NumberHint(std::string_view operand, NumberPlace place) {
  const std::string digits = std::to_string(place.digits);
  // Has to come before the test for hexadecimal digits, which the "x" would fail, leaving no hint.
  // As a constant, 0x41 is answered with 41; as a store address it is beyond 3F, so the largest
  // value is named instead.
  if (HasHexPrefix(operand)) {
    const auto value = HexValueUpTo(operand.substr(2), place.largest);
    if (!value)
      return "; numbers are hexadecimal without a prefix, and the largest here is " +
             HexText(place.largest, place.digits);
    return "; numbers are hexadecimal without a prefix: write " + HexText(*value, place.digits);
  }
  // The cast keeps a byte above 7F from becoming negative where char is signed. The code is given
  // in two digits whatever the place: 'A' gives 41.
  if (IsCharacterLiteral(operand))
    return "; write its code in hexadecimal: " + HexText(static_cast<unsigned char>(operand[1]), 2);
  if (!AllOf(operand, IsHexDigit)) return {};
  const bool decimal = AllOf(operand, IsDecimalDigit);
  // Too long without a leading zero: if all digits are decimal, the number was perhaps meant as
  // decimal. Something like 1AB in a two-digit place has no such reading and gets no hint.
  if (operand.size() > place.digits && operand.front() != '0')
    return decimal ? DecimalHint(operand, place) : std::string();
  // Leading zeros do not count towards the length. In a two-digit place 0041 leaves 41, which is
  // then suggested, but 0141 leaves 141, which is still too long. An operand of zeros alone keeps
  // a single 0.
  const auto significant = operand.find_first_not_of('0');
  const std::string_view rest =
      significant == std::string_view::npos ? "0" : operand.substr(significant);
  if (rest.size() > place.digits) return "; it takes " + digits + " hexadecimal digits here";
  const auto value = HexValueUpTo(rest, place.largest);
  if (!value) return "; the largest here is " + HexText(place.largest, place.digits);
  std::string hint = "; write it with " + digits + " digits: " + HexText(*value, place.digits);
  // A short number may be meant as decimal; from 10 on, the two readings differ.
  if (operand.size() < place.digits && decimal && *value >= 10) {
    // Offers both readings: 12 as a 3-digit address is 012 in hexadecimal, but 00C if decimal was
    // meant. The operand is shorter than the place here, so std::stoul gets only a few digits.
    const auto asDecimal = static_cast<std::uint32_t>(std::stoul(std::string(operand)));
    if (asDecimal <= place.largest)
      hint += " (decimal " + std::string(operand) + " is " + HexText(asDecimal, place.digits) + ")";
  }
  return hint;
}

// Views of the names as the table has them now, so a suggestion follows the renames made so far.
// They must not be kept past a change of the table.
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
std::string MnemonicsOf(isa::OperandForm form, isa::OperandForm otherForm) {
  // A caller that wants one form only passes it twice. The names come in table order, with "and"
  // before the last one and commas between those before it.
  std::vector<std::string_view> names;
  for (const isa::Instruction& entry : isa::InstructionSet())
    if (entry.form == form || entry.form == otherForm) names.push_back(entry.mnemonic);
  std::string list;
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (index > 0) list += index + 1 == names.size() ? " and " : ", ";
    list += names[index];
  }
  return list;
}

// An empty result means no wrong kind was recognized, and OperandProblem goes on to its other
// explanations. Constants are looked up before labels, so a name in both tables is reported as a
// constant wherever a constant cannot stand.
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
           MnemonicsOf(isa::OperandForm::ProgramFlow, isa::OperandForm::ProgramFlow) +
           " take labels";
  // A register at an address place gets advice instead of a refusal, since brackets would make it
  // valid: s3 becomes (s3). As a second operand a register is allowed, so nothing is said about it
  // here.
  if (IsRegisterName(state, operand)) {
    if (wantsLabel) return what + " is a register, not a line label or a 3-digit address";
    if (place == OperandPlace::PortAddress || place == OperandPlace::StoreAddress)
      return "a register as the address must be in brackets: (" + std::string(operand) + ")";
  }
  if (place == OperandPlace::SecondOperand && IsBracketed(operand))
    return what + " is in brackets, which only " +
           MnemonicsOf(isa::OperandForm::PortAddress, isa::OperandForm::StoreAddress) + " take";
  return {};
}

}  // namespace

std::string MissingCommaHint(std::string_view operand) {
  const auto space = operand.find_first_of(" \t");
  if (space == std::string_view::npos) return {};
  // The operand must not end in a blank: with nothing after the gap, `next` is npos and substr
  // throws. Only the first gap is split, however wide, so two blanks between NZ and start still
  // give "NZ, start".
  const auto next = operand.find_first_not_of(" \t", space);
  return "; a comma goes between operands: " + std::string(operand.substr(0, space)) + ", " +
         std::string(operand.substr(next));
}

// Three explanations are tried in turn and the first that fits is returned: a foreign word for
// ADDRESS, a label without its colon, and a near mnemonic.
std::string UnknownInstruction(std::string_view typed, std::string_view firstOperand) {
  std::string message = Quoted(typed) + " is not an instruction or directive";
  // No mnemonic is near a word much longer than all of them; such a word is not copied.
  const std::string upper = typed.size() > kLongestQuoted ? std::string() : ToUpperText(typed);
  // What other assemblers call ORG.
  if (upper == "ORG" || upper == ".ORG")
    return message + "; ADDRESS sets the address of the next instruction: ADDRESS " +
           (firstOperand.empty() ? std::string("<3-digit address>") : Shortened(firstOperand));
  // "loop LOAD s0, 01": the instruction word is read as the operand.
  const std::string_view next = firstOperand.substr(0, firstOperand.find_first_of(" \t"));
  // The length is tested before ToUpperText so that a huge word is not copied. The lookup uses
  // upper case, while the message shows the word as typed.
  if (!next.empty() && next.size() <= kLongestQuoted &&
      isa::FindInstruction(ToUpperText(next)) != nullptr)
    return message + "; a label ends with a colon: " + Shortened(typed) + ": " + std::string(next);
  std::vector<std::string_view> mnemonics;
  for (const isa::Instruction& entry : isa::InstructionSet()) mnemonics.push_back(entry.mnemonic);
  // `upper` is also empty for a word over kLongestQuoted, which skips the search.
  const std::string nearest = upper.empty() ? std::string() : NearestName(upper, mnemonics);
  if (!nearest.empty()) message += "; did you mean " + Quoted(nearest) + "?";
  return message;
}

std::string OperandProblem(const AssemblerState& state, std::string_view operand,
                           OperandPlace place) {
  const bool takesRegister = place == OperandPlace::Register ||
                             place == OperandPlace::SecondOperand ||
                             place == OperandPlace::BracketedRegister;
  // Lookups use the name inside the brackets, "s5" for "( s5 )", while the messages about the
  // whole operand quote it as typed.
  std::string_view inner = operand;
  if (place == OperandPlace::BracketedRegister && IsBracketed(operand))
    inner = TrimSpacesView(operand.substr(1, operand.size() - 2));
  // The history of a name is asked only where a register may stand. It goes before the near-name
  // search, which could offer an unrelated register in place of the new name.
  if (takesRegister) {
    if (const RegisterRename* rename = LatestRenameOf(state, inner))
      return std::string(inner) + " is called " +
             Quoted(state.registerNameTable[static_cast<std::size_t>(rename->registerNumber)]) +
             " since the NAMEREG on " + LineName(state, rename->sourceLine);
    if (const NameregStatement* later = LaterNameregOf(state, inner))
      return Quoted(inner) + " names a register only from the NAMEREG on " +
             LineName(state, later->sourceLine) + " on; here it is still " + later->registerName;
  }
  // Passing `inner` lets "(max)" be recognized as the constant max where a bracketed register is
  // expected.
  if (std::string wrong = WrongKind(state, inner, place); !wrong.empty()) return wrong;

  // A character literal already has its quotes, and Quoted would add a second pair.
  const std::string what =
      IsCharacterLiteral(operand) ? "the character " + std::string(operand) : Quoted(operand);
  switch (place) {
    case OperandPlace::Register:
      return WithSuggestion(what + " is not a register name", {}, inner, RegisterNames(state));
    case OperandPlace::BracketedRegister:
      return WithSuggestion(what + " does not name a register", {}, inner, RegisterNames(state));
    case OperandPlace::SecondOperand: {
      // Either kind of name may stand here, so both are candidates for the near name.
      std::vector<std::string_view> names = RegisterNames(state);
      for (std::string_view constant : ConstantNames(state)) names.push_back(constant);
      return WithSuggestion(what + " is not a register name, constant or 2-digit value",
                            NumberHint(operand, isa::kConstantRange), operand, names);
    }
    case OperandPlace::PortAddress:
    case OperandPlace::StoreAddress: {
      // Ports share the range of constant values; store addresses have their own. Only constants
      // are offered as near names, because a register needs brackets here.
      const bool port = place == OperandPlace::PortAddress;
      return WithSuggestion(
          what + " is not a constant or a 2-digit " + (port ? "port" : "store") + " address",
          NumberHint(operand, port ? isa::kConstantRange : isa::kStoreAddressRange), operand,
          ConstantNames(state));
    }
    case OperandPlace::JumpTarget: {
      // The missing comma goes first: "NZ start" is no number, so without this hint a near label
      // might be suggested for the two words together.
      std::string hint = MissingCommaHint(operand);
      if (hint.empty()) hint = NumberHint(operand, isa::kAddressRange);
      return WithSuggestion(what + " is not a line label or a 3-digit address", hint, operand,
                            LabelNames(state));
    }
  }
  // Each place returns inside the switch, so this is reached only by a value outside the enum.
  return what + " is not valid here";
}

std::string StoreAddressOutOfRange(std::string_view operand, std::string_view value) {
  // Tells a constant from a number typed directly; `value` has to be in upper case for this. 4f
  // with the value 4F is the number itself and "is too high", while max with the value 4F "is 4F".
  // Comparing sizes first avoids an upper-case copy of a long name.
  const bool isConstant = operand.size() != value.size() || ToUpperText(operand) != value;
  return "store address " + Quoted(operand) +
         (isConstant ? " is " + std::string(value) : std::string(" is too high")) +
         "; store addresses are " + isa::RangeText(isa::kStoreAddressRange);
}

std::string NameProblem(std::string_view role, std::string_view name) {
  const std::string what = std::string(role) + " " + Quoted(name);
  switch (FindNameFault(name)) {
    case NameFault::None:
      break;
    case NameFault::BadCharacter: {
      // This case relies on FirstBadNameCharacter finding a position, as the result is used as an
      // index unchecked. A space is spelled out because it is hard to see between quotes.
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
  // The first entry with the name is the definition to point at; if none is found, the message
  // leaves the line out.
  const ConstantEntry* earlier = FindConstant(state, name);
  return "constant " + Quoted(name) + " is already defined" +
         (earlier ? " on " + LineName(state, earlier->sourceLine) : std::string());
}

std::string RegisterNameIsConstant(const AssemblerState& state, std::string_view name) {
  const ConstantEntry* constant = FindConstant(state, name);
  return Quoted(name) + " is already the name of a constant" +
         (constant ? " (CONSTANT on " + LineName(state, constant->sourceLine) + ")"
                   : std::string()) +
         "; a register cannot take it";
}

std::string AddressProblem(std::string_view operand) {
  // Only a wrong length gets a number hint, such as 01F for 1F; other faults are answered with the
  // range alone.
  if (FindAddressFault(operand) == AddressFault::WrongLength)
    return Quoted(operand) + " is not a " + std::to_string(isa::kAddressRange.digits) +
           "-digit address " + isa::RangeText(isa::kAddressRange) +
           NumberHint(operand, isa::kAddressRange);
  return Quoted(operand) + " is not an address " + isa::RangeText(isa::kAddressRange);
}

std::string ConstantValueProblem(std::string_view operand) {
  // The literal keeps its own quotes, and NumberHint then adds its code, 41 for 'A'.
  const std::string what = IsCharacterLiteral(operand) ? std::string(operand) : Quoted(operand);
  return "constant value " + what + " is not " + std::to_string(isa::kConstantRange.digits) +
         " hexadecimal digits, " + isa::RangeText(isa::kConstantRange) +
         NumberHint(operand, isa::kConstantRange);
}

}  // namespace zentar::assembler
