#include "assembler/pass2.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "assembler/checks.h"
#include "assembler/diagnostics.h"
#include "assembler/hints.h"
#include "assembler/state.h"
#include "assembler/workfiles.h"
#include "common/console.h"
#include "common/text.h"
#include "common/text_writer.h"
#include "isa/instruction_set.h"

namespace zentar::assembler {

namespace {

std::string Takes(const std::string& word) {
  const isa::Instruction* entry = isa::FindInstruction(word);
  return word + " takes " +
         (entry == nullptr ? std::string("other operands") : isa::OperandsTaken(entry->form));
}

void ReportNoOperands(AssemblerState& state, const FieldRecord& statement, const std::string& word,
                      std::string_view kind) {
  ReportError(state, statement.sourceLine, Takes(word) + "; none given",
              {"ERROR - No operands specified for " + word + " " + std::string(kind) + "."});
}

void ReportNoOperand(AssemblerState& state, const FieldRecord& statement, const std::string& word) {
  ReportError(state, statement.sourceLine, Takes(word) + "; none given",
              {"ERROR - No operand specified for " + word + " instruction."});
}

void ReportTooManyOperands(AssemblerState& state, const FieldRecord& statement,
                           const std::string& word, std::string_view kind) {
  ReportError(state, statement.sourceLine,
              Takes(word) + "; " + Quoted(statement.operand2) + " is one too many",
              {"ERROR - Too many Operands for " + word + " " + std::string(kind) + "."});
}

void ReportMissingSecondOperand(AssemblerState& state, const FieldRecord& statement,
                                const std::string& word) {
  ReportError(state, statement.sourceLine, Takes(word) + "; the second is missing",
              {"ERROR - Missing second operand for " + word + " directive."});
}

void ReportInvalidOperand(AssemblerState& state, const FieldRecord& statement,
                          const std::string& word, const std::string& operand,
                          std::string_view advice) {
  const std::string plain = statement.operand1.empty()
                                ? Takes(word) + "; none given"
                                : Takes(word) + ", not " + Quoted(statement.operand1);
  ReportError(state, statement.sourceLine, plain, {"ERROR - Invalid operand: " + operand, advice});
}

// The keyword operands are those of the instruction's word layouts.
bool IsKeywordOf(const isa::Instruction& entry, std::string_view operand) {
  for (const isa::WordLayout& layout : isa::WordLayouts(entry.form))
    if (!layout.keyword.empty() && layout.keyword == operand) return true;
  return false;
}

// A flag condition operand in its upper-case form; CheckFlagCondition reports a bad one.
void CheckCondition(AssemblerState& state, const FieldRecord& statement, std::string& operand) {
  const std::string condition = CheckFlagCondition(operand);
  if (condition.empty())
    NoteError(state, statement.sourceLine,
              Quoted(operand) + " is not a flag condition; the conditions are Z, NZ, C and NC");
  else
    operand = condition;
}

void CheckJumpOrCall(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (statement.operand1.empty()) {
    ReportError(state, statement.sourceLine, Takes(word) + "; none given",
                {"ERROR - No operand(s) specified for " + word + " instruction."});
  } else if (!statement.operand2.empty()) {
    CheckCondition(state, statement, statement.operand1);
  } else if (statement.operand1.size() <= 2 &&
             isa::IsConditionName(ToUpperText(statement.operand1))) {
    ReportError(state, statement.sourceLine,
                word + " " + statement.operand1 + " has a flag condition but no target; write " +
                    word + " " + statement.operand1 + ", <label>",
                {"ERROR - Only one operand specified for the conditional " + word + " instruction.",
                 "        A second operand is required to specify the address.",
                 "        For an unconditional " + word + " instruction the address label",
                 "        must not be of a format which can be confused C, NC, Z or NZ."});
  }
}

void CheckReturn(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (!statement.operand2.empty()) ReportTooManyOperands(state, statement, word, "instruction");
  if (!statement.operand1.empty()) CheckCondition(state, statement, statement.operand1);
}

void CheckTwoOperands(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (statement.operand1.empty()) ReportNoOperands(state, statement, word, "instruction");
  if (statement.operand2.empty() && !state.errorsFound)
    ReportError(state, statement.sourceLine,
                Takes(word) + "; the second is missing" + MissingCommaHint(statement.operand1),
                {"ERROR - No second operand specified for " + word + " instruction."});
}

void CheckOneOperand(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (!statement.operand2.empty()) ReportTooManyOperands(state, statement, word, "instruction");
  if (statement.operand1.empty()) ReportNoOperand(state, statement, word);
}

// RETURNI, ENABLE and DISABLE take one keyword operand.
void CheckKeywordOperand(AssemblerState& state, const std::string& word, FieldRecord& statement,
                         const isa::Instruction& entry, std::string_view advice) {
  if (!statement.operand2.empty()) {
    ReportTooManyOperands(state, statement, word, "instruction");
    return;
  }
  const std::string upper = ToUpperText(statement.operand1);
  if (IsKeywordOf(entry, upper))
    statement.operand1 = upper;
  else
    ReportInvalidOperand(state, statement, word, upper, advice);
}

void CheckAddressDirective(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (!statement.operand2.empty()) ReportTooManyOperands(state, statement, word, "directive");
  if (statement.operand1.empty()) {
    ReportError(state, statement.sourceLine, Takes(word) + "; none given",
                {"ERROR - Missing operand for ADDRESS directive.",
                 "        Hexadecimal address in range '000' to '3FF' required."});
    return;
  }
  const std::string address = CheckAddress(statement.operand1);
  if (address.empty())
    NoteError(state, statement.sourceLine, AddressProblem(statement.operand1));
  else
    statement.operand1 = address;
}

void CheckConstantDirective(AssemblerState& state, const std::string& word,
                            FieldRecord& statement) {
  if (statement.operand1.empty()) {
    ReportNoOperands(state, statement, word, "directive");
    return;
  }
  if (!CheckLabelName(statement.operand1))
    NoteError(state, statement.sourceLine, NameProblem("constant name", statement.operand1));
  if (statement.operand2.empty()) {
    ReportMissingSecondOperand(state, statement, word);
    return;
  }
  const std::string value = CheckConstantValue(statement.operand2);
  if (value.empty()) {
    PrintLine();
    PrintJoinedLine({"ERROR - Constant value '", statement.operand2, "' is not valid."});
    PrintLines(
        {"        A constant should be 2 hexadecimal digits in the", "        range 00 to FF."});
    NoteError(state, statement.sourceLine, ConstantValueProblem(statement.operand2));
  } else {
    statement.operand2 = value;
  }
  if (state.errorsFound) return;

  const long stored = static_cast<long>(state.constantTable.size());
  if (state.constantTable.size() >= kMaxConstants) {
    ReportError(state, statement.sourceLine,
                "constant " + Quoted(statement.operand1) +
                    " is one too many: a program has at most " + std::to_string(kMaxConstants) +
                    " constants",
                {"ERROR - ZAS file contains too many constant labels.",
                 "        Assembler supports a maximum of " +
                     NumberItem(static_cast<long long>(kMaxConstants)) + " constant labels."});
  } else if (!LookUpConstant(state, statement.operand1, stored).empty()) {
    ReportError(state, statement.sourceLine, ConstantDefinedBefore(state, statement.operand1),
                {"ERROR - Duplicate constant label specified: " + statement.operand1,
                 "        All constant labels must be unique."});
  } else {
    state.constantTable.push_back({statement.operand1, statement.operand2, statement.sourceLine});
  }
}

void CheckNameregDirective(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (statement.operand1.empty())
    ReportNoOperands(state, statement, word, "directive");
  else if (statement.operand2.empty())
    ReportMissingSecondOperand(state, statement, word);
  else if (!CheckLabelName(statement.operand2))
    NoteError(state, statement.sourceLine, NameProblem("register name", statement.operand2));
  else
    state.nameregStatements.push_back(
        {statement.operand1, statement.operand2, statement.sourceLine});
}

void WriteConstantReport(const AssemblerState& state) {
  TextWriter report("constant.txt", Unfinished::KeptIfEmpty);
  if (state.constantTable.empty()) {
    report.WriteLine("No constant labels were specified in the ZAS file.");
    report.WriteLine("The assembler directive CONSTANT <label>,<value> can make programs much");
    report.WriteLine("easier to read and develop.");
  } else {
    report.WriteLine("Table of constant values and their specified constant labels.");
    report.WriteLine("");
    for (const ConstantEntry& entry : state.constantTable)
      report.WriteLine(entry.value + "  " + entry.name);
  }
  report.Close();
}

// The entry of a word typed in any case. Only a word of a mnemonic's length is compared,
// so a long word is never copied to find that it is none.
const isa::Instruction* FindTypedInstruction(std::string_view typed) {
  for (const isa::Instruction& entry : isa::InstructionSet())
    if (entry.mnemonic.size() == typed.size() && ToUpperText(typed) == entry.mnemonic)
      return &entry;
  return nullptr;
}

// Checks one statement of "pass1.dat" and turns it into its "pass2.dat" form; prints the
// statement's message blocks and sets errorsFound when it has an error.
void CheckStatement(AssemblerState& state, FieldRecord& statement) {
  if (!CheckLabelName(statement.label))
    NoteError(state, statement.sourceLine, NameProblem("label", statement.label));
  if (statement.instruction.empty()) return;

  const isa::Instruction* entry = FindTypedInstruction(statement.instruction);
  if (entry == nullptr) {
    // The hint quotes the word as typed; the record and the message take it in upper case.
    const std::string hint = UnknownInstruction(statement.instruction, statement.operand1);
    MakeUpperCase(statement.instruction);
    PrintLine();
    PrintJoinedLine({"ERROR - ", statement.instruction, " is not a valid instruction."});
    NoteError(state, statement.sourceLine, hint);
    return;
  }
  statement.instruction = entry->mnemonic;
  const std::string& word = statement.instruction;
  switch (entry->form) {
    case isa::OperandForm::ProgramFlow:
      CheckJumpOrCall(state, word, statement);
      break;
    case isa::OperandForm::Return:
      CheckReturn(state, word, statement);
      break;
    case isa::OperandForm::RegisterAndOperand:
    case isa::OperandForm::PortAddress:
    case isa::OperandForm::StoreAddress:
      CheckTwoOperands(state, word, statement);
      break;
    case isa::OperandForm::ShiftOrRotate:
    case isa::OperandForm::InstWord:
      CheckOneOperand(state, word, statement);
      break;
    case isa::OperandForm::ReturnInterrupt:
      CheckKeywordOperand(state, word, statement, *entry,
                          "        Valid operands for RETURNI are 'ENABLE' and 'DISABLE'.");
      break;
    case isa::OperandForm::InterruptFlag:
      CheckKeywordOperand(state, word, statement, *entry, "        Valid operand is 'INTERRUPT'.");
      break;
    case isa::OperandForm::AddressDirective:
      CheckAddressDirective(state, word, statement);
      break;
    case isa::OperandForm::ConstantDirective:
      CheckConstantDirective(state, word, statement);
      break;
    case isa::OperandForm::NameregDirective:
      CheckNameregDirective(state, word, statement);
      break;
  }
}

}  // namespace

void RunPass2(AssemblerState& state) {
  PrintLine();
  PrintLine("PASS 2 - Testing Instructions");
  PrintLine();
  {
    RecordReader pass1(WorkFile::Pass1, state);
    RecordWriter pass2(WorkFile::Pass2);
    state.errorsFound = false;
    state.constantTable.clear();
    state.nameregStatements.clear();
    FieldRecord statement;
    // The first record is read before any end test: a file without records is failure 62.
    do {
      pass1.Read(statement);
      PrintStatement(statement, false);
      CheckStatement(state, statement);
      pass2.Write(statement);
    } while (!state.errorsFound && !pass1.AtEnd());
    pass2.Close();
  }
  WriteConstantReport(state);
}

}  // namespace zentar::assembler
