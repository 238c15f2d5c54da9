/*
 * Turns the operands of placed statements into the values they stand for, and changes register
 * names as NAMEREG statements come by. RunPass4 takes the statements in order: it prints one,
 * resolves it in place, reports its faults, writes it, and stops after the first that failed.
 * ResolveOperands picks a resolver by the form of the instruction; the resolver settles the
 * spelling of the operands, fills the value fields and collects faults in a Verdict. The register
 * name table in the state links the statements: a rename holds from the next statement on, so they
 * must be resolved in source order.
 */
#include "assembler/pass4.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "assembler/checks.h"
#include "assembler/hints.h"
#include "assembler/state.h"
#include "assembler/workfiles.h"
#include "common/console.h"
#include "common/text.h"
#include "isa/instruction_set.h"
#include "isa/register_value.h"

namespace zentar::assembler {

namespace {

// A value that is its operand: a copy, or for a long operand that the statement lends,
// nothing but the mark that it is the operand.
void KeepOperand(const AssemblerState& state, const std::string& operand, std::string& value,
                 bool& isOperand) {
  // When the operand is lent, `value` stays as it was, empty after the clearing in
  // ResolveOperands, so a reader must look at the flag before the value.
  if (LendsValue(state, operand))
    isOperand = true;
  else
    value = operand;
}

// The value text never depends on the name the program gives the register.
std::string RegisterValue(const AssemblerState& state, const std::string& name) {
  const int number = RegisterNumber(state, name);
  if (number < 0) return {};
  return isa::RegisterValueText(static_cast<unsigned>(number));
}

long ConstantCount(const AssemblerState& state) {
  return static_cast<long>(state.constantTable.size());
}

// Built with Block, unlike the plain lists appended elsewhere, so it brings its own empty line,
// which parts it from the address error it follows.
ConsoleLines JumpTargetAdvice() {
  return Block({"        Provide a correct absolute address in range 000 to 3FF or",
                "        a matching line label. Note that labels are case sensitive."});
}

ConsoleLines InvalidSecondOperandBlock(const std::string& operand) {
  ConsoleLines block = Block({{"ERROR - Invalid second operand: ", operand},
                              "        It does not match a valid register name, constant label",
                              "        or specify an absolute constant value."});
  Append(block, RegisterNameAdvice());
  Append(block, {"        Constant labels are defined using the CONSTANT directive.",
                 "        Absolute values must be specified as 2-digits hexadecimal",
                 "        in the range '00' to 'FF'.",
                 "        All user defined labels and names are case sensitive."});
  return block;
}

ConsoleLines InvalidBracketedRegisterBlock(const std::string& operand) {
  ConsoleLines block = Block({{"ERROR - Invalid register name in second operand: ", operand},
                              "        This does not match a valid register name."});
  Append(block, RegisterNameAdvice());
  Append(block, {"        User defined register names are case sensitive.",
                 "        A constant value should not be enclosed in brackets."});
  return block;
}

// A table of views: nothing is allocated before the run can report running out of memory.
constexpr std::string_view kAddressClosingLines[] = {
    "        Constant labels are defined using the CONSTANT directive and",
    "        labels are case sensitive.",
    "        The second operand may also be a valid register name when",
    "        enclosed in brackets. Default register names are in the",
    "        range '(s0)' to '(sF)'. Note that NAMEREG directive replaces",
    "        the default name and user register names are case sensitive."};

ConsoleLines InvalidPortAddressBlock(const std::string& operand) {
  ConsoleLines block =
      Block({{"ERROR - Invalid port address: ", operand},
             "        This does not match a valid constant label or absolute port address.",
             "        An absolute port address must be specified as 2-digits hexadecimal",
             "        in the range '00' to 'FF'."});
  block.insert(block.end(), std::begin(kAddressClosingLines), std::end(kAddressClosingLines));
  return block;
}

ConsoleLines InvalidStorageAddressBlock(const std::string& operand) {
  ConsoleLines block =
      Block({{"ERROR - Invalid memory storage address: ", operand},
             "        This does not match a valid constant label or absolute store address.",
             "        An absolute store address must be specified as 2-digits hexadecimal",
             "        in the range " + isa::QuotedRangeText(isa::kStoreAddressRange) + "."});
  block.insert(block.end(), std::begin(kAddressClosingLines), std::end(kAddressClosingLines));
  return block;
}

// The register name `operand` stands for, put in `operand`, and its value in `value`;
// false when it names none. The register is looked up once.
bool ResolveRegister(const AssemblerState& state, std::string& operand, std::string& value) {
  // The lookup allows for another letter case: "S0" finds "s0". On failure neither string is
  // touched, so the caller's message shows the operand as typed.
  const int number = ResolvedRegisterNumber(state, operand);
  if (number < 0) return false;
  // The name now in the table replaces the typed one, while the value is the fixed name of the
  // register. After `NAMEREG s5, counter` the operand "counter" keeps that spelling and its value
  // is "s5".
  operand = std::string_view(state.registerNameTable[static_cast<std::size_t>(number)]);
  value = isa::RegisterValueView(static_cast<unsigned>(number));
  return true;
}

// The first operand of the register instructions; false when it names no register.
bool ResolveFirstRegister(const AssemblerState& state, Verdict& verdict, FieldRecord& record) {
  if (ResolveRegister(state, record.operand1, record.op1Value)) return true;
  verdict.Add(FaultPlace::Operand1, InvalidRegisterBlock(record.operand1),
              OperandProblem(state, record.operand1, OperandPlace::Register));
  return false;
}

// A filled second operand means a condition comes first: `JUMP NZ, loop` has its target in
// operand2, `JUMP loop` in operand1. The references pick the matching pair of fields once, and the
// rest of the method works on either form.
void ResolveJumpOrCall(const AssemblerState& state, Verdict& verdict, FieldRecord& record) {
  const bool conditional = !record.operand2.empty();
  std::string& target = conditional ? record.operand2 : record.operand1;
  std::string& targetValue = conditional ? record.op2Value : record.op1Value;
  if (conditional) record.op1Value = record.operand1;
  // Labels go before numbers, so a label "abc" at 2B0 gives 2B0 and is never read as a hexadecimal
  // address. The target keeps the label's name; only the value becomes the address.
  if (const auto index = state.labelTable.FirstIndexOf(target)) {
    targetValue = state.labelTable[*index].address;
    return;
  }
  // An empty result means the text is no address from 000 to 3FF. The target is still as typed at
  // that point, so the messages quote it unchanged; "3ff" comes back as "3FF" and then replaces
  // both fields.
  const std::string address = CheckAddress(target);
  if (address.empty()) {
    ConsoleLines block = InvalidAddressBlock(target);
    Append(block, JumpTargetAdvice());
    verdict.Add(conditional ? FaultPlace::Operand2 : FaultPlace::Operand1, std::move(block),
                OperandProblem(state, target, OperandPlace::JumpTarget));
    return;
  }
  target = address;
  targetValue = address;
}

void ResolveRegisterAndOperand(const AssemblerState& state, Verdict& verdict, FieldRecord& record) {
  // The second operand is examined even after a bad first one, so both are reported.
  ResolveFirstRegister(state, verdict, record);
  // The readings are tried in a fixed order, register, constant, then 2-digit value, and the first
  // match wins. A constant keeps its label in operand2 and puts its number in op2Value: "limit"
  // with 40 gives "limit" and "40".
  if (ResolveRegister(state, record.operand2, record.op2Value)) return;
  if (const auto constant = state.constantTable.FirstIndexOf(record.operand2)) {
    record.op2Value = state.constantTable[*constant].value;
    return;
  }
  if (IsConstantValue(record.operand2)) {
    MakeUpperCase(record.operand2);
    record.op2Value = record.operand2;
    return;
  }
  verdict.Add(FaultPlace::Operand2, InvalidSecondOperandBlock(record.operand2),
              OperandProblem(state, record.operand2, OperandPlace::SecondOperand));
}

// Built by appending: g++ 12 warns falsely (-Wrestrict) on "(" + text + ")" in Release.
std::string InBrackets(std::string_view text) {
  std::string bracketed = "(";
  bracketed += text;
  bracketed += ')';
  return bracketed;
}

// `storage` changes two things: which message an unreadable address gets, and whether the 00 to 3F
// limit is checked. A register counts only in brackets, so a bare "s1" goes on to the constant and
// number readings.
void ResolvePortOrStore(const AssemblerState& state, Verdict& verdict, FieldRecord& record,
                        bool storage) {
  ResolveFirstRegister(state, verdict, record);
  // The operand as typed, once a 2-digit value has taken its place in upper case.
  std::string typedValue;

  if (IsBracketed(record.operand2)) {
    // One character is cut off at each end, then the spaces: "( S1 )" leaves "S1", which finds
    // register 1 and becomes "(s1)". From "()" an empty name is left, which finds no register and
    // is refused.
    const std::string_view inner =
        TrimSpacesView(std::string_view(record.operand2).substr(1, record.operand2.size() - 2));
    const int number = ResolvedRegisterNumber(state, inner);
    if (number < 0) {
      verdict.Add(FaultPlace::Operand2, InvalidBracketedRegisterBlock(record.operand2),
                  OperandProblem(state, record.operand2, OperandPlace::BracketedRegister));
      return;
    }
    // Made before the operand changes: `inner` views it.
    std::string bracketed = InBrackets(state.registerNameTable[static_cast<std::size_t>(number)]);
    record.operand2 = std::move(bracketed);
    record.op2Value = isa::IndirectRegisterValueView(static_cast<unsigned>(number));
    return;
  }

  if (const auto constant = state.constantTable.FirstIndexOf(record.operand2)) {
    record.op2Value = state.constantTable[*constant].value;
  } else if (IsConstantValue(record.operand2)) {
    typedValue = record.operand2;
    MakeUpperCase(record.operand2);
    record.op2Value = record.operand2;
  } else {
    verdict.Add(FaultPlace::Operand2,
                storage ? InvalidStorageAddressBlock(record.operand2)
                        : InvalidPortAddressBlock(record.operand2),
                OperandProblem(state, record.operand2,
                               storage ? OperandPlace::StoreAddress : OperandPlace::PortAddress));
    return;
  }
  // The range is checked on the value, so a constant above 3F is named by its value; the
  // diagnostic names the constant too.
  if (storage && !verdict.Failed() && CheckStoreAddress(record.op2Value).empty())
    verdict.Add(
        FaultPlace::Operand2, InvalidStoreAddressBlock(record.op2Value),
        StoreAddressOutOfRange(typedValue.empty() ? record.operand2 : typedValue, record.op2Value));
}

void ResolveNameRegister(AssemblerState& state, Verdict& verdict, FieldRecord& record) {
  const std::string& newName = record.operand2;
  // A refused NAMEREG gives no register its new name.
  const auto refuse = [&](Fault& fault) { fault.refusedName = newName; };
  if (!ResolveFirstRegister(state, verdict, record)) {
    verdict.RefuseName(newName);
    return;
  }
  // The match is exact, so "Total" is free beside "total". A register's own current name counts as
  // taken as well: `NAMEREG cnt, cnt` is refused.
  if (RegisterNumber(state, newName) != -1) {
    refuse(verdict.Add(
        FaultPlace::Operand2,
        Block({"ERROR - Duplicate register name: " + newName,
               "        Name provided already matches an existing name for a register."}),
        Quoted(newName) + " already names register " + RegisterValue(state, newName)));
    return;
  }
  // The constant table holds every CONSTANT of the file, also those further down.
  if (!LookUpConstant(state, newName, ConstantCount(state)).empty()) {
    refuse(
        verdict.Add(FaultPlace::Operand2,
                    Block({"ERROR - New register name is identical to constant label: " + newName,
                           "        Note that CONSTANT directive providing identical name",
                           "        may be located anywhere in the ZAS file."}),
                    RegisterNameIsConstant(state, newName)));
    return;
  }
  // ResolveFirstRegister has put the name from the table into operand1, so this exact lookup finds
  // it and the number can serve as an index. It has to come before the rename, after which the old
  // name is gone.
  const int number = RegisterNumber(state, record.operand1);
  state.registerRenames.push_back({record.operand1, number, record.sourceLine});
  KeepOperand(state, record.operand2, record.op2Value, record.op2IsOperand);
  // The statement PASS 2 kept is done now, and hints never look at its new name again: the
  // name moves into the table, so that a long one is not held once more for the whole run.
  const auto statement =
      std::find_if(state.nameregStatements.begin(), state.nameregStatements.end(),
                   [&](const NameregStatement& kept) {
                     return kept.sourceLine == record.sourceLine && kept.newName == newName;
                   });
  // A kept statement must agree in both line and name before its text is moved out. Without one,
  // the name is made anew from the operand. Later statements find the register by the new name
  // only.
  state.registerNameTable.Rename(static_cast<std::size_t>(number),
                                 statement != state.nameregStatements.end()
                                     ? std::move(statement->newName)
                                     : TableName(newName));
}

void ResolveInst(Verdict& verdict, FieldRecord& record) {
  // The length comes first because the code below reads exactly isa::kWordDigits characters. It
  // rejects "1234" and "3ffff0" before their digits are looked at.
  if (record.operand1.size() != isa::kWordDigits) {
    verdict.Add(
        FaultPlace::Operand1,
        Block({"ERROR - Operand for an INST directive must be a 5-digit hexadecimal value in",
               {"        the range 00000 to 3FFFF. Please correct : ", record.operand1}}),
        "INST takes " + isa::OperandsTaken(isa::OperandForm::InstWord) + "; " +
            Quoted(record.operand1) + " has " + std::to_string(record.operand1.size()) +
            " characters");
    return;
  }
  // Read in upper case beside the operand, which then changes in place: the word as typed
  // is quoted only in a message.
  char upper[isa::kWordDigits];
  for (std::size_t at = 0; at < isa::kWordDigits; ++at) upper[at] = UpperCase(record.operand1[at]);
  // The buffer has no closing zero, so its length goes along with it. ReadWord turns down a wrong
  // digit and a word that is too large alike: "3fffg" and "40000" both fail.
  const bool valid = isa::ReadWord({upper, isa::kWordDigits}).has_value();
  std::string plain;
  // Made before operand1 changes, so this text quotes "3fffg" as typed, while the console block
  // below shows "3FFFG".
  if (!valid) plain = Quoted(record.operand1) + " is not a word " + isa::RangeText(isa::kWordRange);
  MakeUpperCase(record.operand1);
  record.op1Value = record.operand1;
  if (!valid) {
    verdict.Add(FaultPlace::Operand1,
                Block({"ERROR - Specified operand for INST directive is not hexadecimal in",
                       "        the range 00000 to 3FFFF. Please correct : " + record.operand1}),
                std::move(plain));
  }
}

// The operands PASS 2 settled are their own values.
void KeepOperands(const AssemblerState& state, FieldRecord& record) {
  KeepOperand(state, record.operand1, record.op1Value, record.op1IsOperand);
  KeepOperand(state, record.operand2, record.op2Value, record.op2IsOperand);
}

}  // namespace

Faults ResolveOperands(AssemblerState& state, FieldRecord& record) {
  return ResolveOperands(
      state, record,
      record.instruction.empty() ? nullptr : isa::FindInstruction(record.instruction));
}

Faults ResolveOperands(AssemblerState& state, FieldRecord& record, const isa::Instruction* entry) {
  Verdict verdict(record.sourceLine);
  // Cleared up front, because the paths below may leave a value unset, on a fault or for a lent
  // operand, and older text must not remain.
  record.op1Value.clear();
  record.op2Value.clear();
  record.op1IsOperand = record.op2IsOperand = false;
  if (record.instruction.empty()) return {};
  if (entry == nullptr) {
    KeepOperands(state, record);
    return {};
  }
  // The switch has no default; a new operand form needs a case of its own, or its value fields
  // stay empty.
  switch (entry->form) {
    case isa::OperandForm::ProgramFlow:
      ResolveJumpOrCall(state, verdict, record);
      break;
    case isa::OperandForm::ShiftOrRotate:
      ResolveFirstRegister(state, verdict, record);
      break;
    case isa::OperandForm::RegisterAndOperand:
      ResolveRegisterAndOperand(state, verdict, record);
      break;
    case isa::OperandForm::PortAddress:
      ResolvePortOrStore(state, verdict, record, false);
      break;
    case isa::OperandForm::StoreAddress:
      ResolvePortOrStore(state, verdict, record, true);
      break;
    case isa::OperandForm::NameregDirective:
      ResolveNameRegister(state, verdict, record);
      break;
    case isa::OperandForm::InstWord:
      ResolveInst(verdict, record);
      break;
    case isa::OperandForm::Return:
    case isa::OperandForm::ReturnInterrupt:
    case isa::OperandForm::InterruptFlag:
    case isa::OperandForm::AddressDirective:
    case isa::OperandForm::ConstantDirective:
      KeepOperands(state, record);
      break;
  }
  return verdict.Take();
}

void RunPass4(AssemblerState& state, Statements& statements) {
  PrintLine();
  PrintLine("PASS 4 - Resolving Operands");
  PrintLine();

  RecordWriter writer(WorkFile::Pass4);
  state.statementsLendNames = true;
  // The loop below reads the first statement before it tests anything, so an empty list has to be
  // stopped here.
  RequireStatements(statements, WorkFile::Pass3);
  // A checking pass stops after the first statement that reported an error.
  std::size_t resolved = 0;
  do {
    FieldRecord& record = statements[resolved++];
    // Printed before it is resolved, so the console shows the operands as typed, `LOAD S0, 0a`,
    // and the work file shows "s0" and "0A".
    PrintStatement(record, true);
    const Faults faults = ResolveOperands(state, record);
    // This sets errorsFound for the loop condition. The write comes after it and is not skipped,
    // so a statement at fault is still in the work file.
    ReportFaults(state, faults);
    writer.Write(record);
  } while (!state.errorsFound && resolved < statements.size());
  // Statements not reached are dropped, so the list handed on matches the records written.
  statements.resize(resolved);
  writer.Close();
}

}  // namespace zentar::assembler
