#include "assembler/pass2.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "assembler/checks.h"
#include "assembler/instruction_set.h"
#include "assembler/state.h"
#include "assembler/workfiles.h"
#include "common/console.h"
#include "common/text.h"
#include "common/text_writer.h"

namespace zentar::assembler {

namespace {

void ReportNoOperands(AssemblerState& state, const std::string& word, std::string_view kind) {
  ReportError(state, {"ERROR - No operands specified for " + word + " " + std::string(kind) + "."});
}

void ReportNoOperand(AssemblerState& state, const std::string& word) {
  ReportError(state, {"ERROR - No operand specified for " + word + " instruction."});
}

void ReportTooManyOperands(AssemblerState& state, const std::string& word, std::string_view kind) {
  ReportError(state, {"ERROR - Too many Operands for " + word + " " + std::string(kind) + "."});
}

void ReportMissingSecondOperand(AssemblerState& state, const std::string& word) {
  ReportError(state, {"ERROR - Missing second operand for " + word + " directive."});
}

void ReportInvalidOperand(AssemblerState& state, const std::string& operand,
                          std::string_view advice) {
  ReportError(state, {"ERROR - Invalid operand: " + operand, advice});
}

bool IsFlagCondition(const std::string& upper) {
  return upper == "C" || upper == "NC" || upper == "Z" || upper == "NZ";
}

// The keyword operands are those of the instruction's word layouts.
bool IsKeywordOf(const Instruction& entry, std::string_view operand) {
  for (const WordLayout& layout : WordLayouts(entry.form))
    if (!layout.keyword.empty() && layout.keyword == operand) return true;
  return false;
}

// A flag condition operand in its upper-case form; CheckFlagCondition reports a bad one.
void CheckCondition(AssemblerState& state, std::string& operand) {
  const std::string condition = CheckFlagCondition(operand);
  if (condition.empty())
    state.errorsFound = true;
  else
    operand = condition;
}

void CheckJumpOrCall(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (statement.operand1.empty()) {
    ReportError(state, {"ERROR - No operand(s) specified for " + word + " instruction."});
  } else if (!statement.operand2.empty()) {
    CheckCondition(state, statement.operand1);
  } else if (IsFlagCondition(ToUpperText(statement.operand1))) {
    ReportError(state,
                {"ERROR - Only one operand specified for the conditional " + word + " instruction.",
                 "        A second operand is required to specify the address.",
                 "        For an unconditional " + word + " instruction the address label",
                 "        must not be of a format which can be confused C, NC, Z or NZ."});
  }
}

void CheckReturn(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (!statement.operand2.empty()) ReportTooManyOperands(state, word, "instruction");
  if (!statement.operand1.empty()) CheckCondition(state, statement.operand1);
}

void CheckTwoOperands(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (statement.operand1.empty()) ReportNoOperands(state, word, "instruction");
  if (statement.operand2.empty() && !state.errorsFound)
    ReportError(state, {"ERROR - No second operand specified for " + word + " instruction."});
}

void CheckOneOperand(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (!statement.operand2.empty()) ReportTooManyOperands(state, word, "instruction");
  if (statement.operand1.empty()) ReportNoOperand(state, word);
}

// RETURNI, ENABLE and DISABLE take one keyword operand.
void CheckKeywordOperand(AssemblerState& state, const std::string& word, FieldRecord& statement,
                         const Instruction& entry, std::string_view advice) {
  if (!statement.operand2.empty()) {
    ReportTooManyOperands(state, word, "instruction");
    return;
  }
  const std::string upper = ToUpperText(statement.operand1);
  if (IsKeywordOf(entry, upper))
    statement.operand1 = upper;
  else
    ReportInvalidOperand(state, upper, advice);
}

void CheckAddressDirective(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (!statement.operand2.empty()) ReportTooManyOperands(state, word, "directive");
  if (statement.operand1.empty()) {
    ReportError(state, {"ERROR - Missing operand for ADDRESS directive.",
                        "        Hexadecimal address in range '000' to '3FF' required."});
    return;
  }
  const std::string address = CheckAddress(statement.operand1);
  if (address.empty())
    state.errorsFound = true;
  else
    statement.operand1 = address;
}

void CheckConstantDirective(AssemblerState& state, const std::string& word,
                            FieldRecord& statement) {
  if (statement.operand1.empty()) {
    ReportNoOperands(state, word, "directive");
    return;
  }
  if (!CheckLabelName(statement.operand1)) state.errorsFound = true;
  if (statement.operand2.empty()) {
    ReportMissingSecondOperand(state, word);
    return;
  }
  const std::string value = CheckConstantValue(statement.operand2);
  if (value.empty()) {
    ReportError(state, {"ERROR - Constant value '" + statement.operand2 + "' is not valid.",
                        "        A constant should be 2 hexadecimal digits in the",
                        "        range 00 to FF."});
  } else {
    statement.operand2 = value;
  }
  if (state.errorsFound) return;

  const long stored = static_cast<long>(state.constantTable.size());
  if (state.constantTable.size() >= kMaxConstants) {
    ReportError(state,
                {"ERROR - ZAS file contains too many constant labels.",
                 "        Assembler supports a maximum of " +
                     NumberItem(static_cast<long long>(kMaxConstants)) + " constant labels."});
  } else if (!LookUpConstant(state, statement.operand1, stored).empty()) {
    ReportError(state, {"ERROR - Duplicate constant label specified: " + statement.operand1,
                        "        All constant labels must be unique."});
  } else {
    state.constantTable.push_back({statement.operand1, statement.operand2});
  }
}

void CheckNameregDirective(AssemblerState& state, const std::string& word, FieldRecord& statement) {
  if (statement.operand1.empty())
    ReportNoOperands(state, word, "directive");
  else if (statement.operand2.empty())
    ReportMissingSecondOperand(state, word);
  else if (!CheckLabelName(statement.operand2))
    state.errorsFound = true;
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

// Checks one statement of "pass1.dat" and turns it into its "pass2.dat" form; prints the
// statement's message blocks and sets errorsFound when it has an error.
void CheckStatement(AssemblerState& state, FieldRecord& statement) {
  if (!CheckLabelName(statement.label)) state.errorsFound = true;
  statement.instruction = ToUpperText(statement.instruction);
  const std::string& word = statement.instruction;
  if (word.empty()) return;

  const Instruction* entry = FindInstruction(word);
  if (entry == nullptr) {
    ReportError(state, {"ERROR - " + word + " is not a valid instruction."});
    return;
  }
  switch (entry->form) {
    case OperandForm::ProgramFlow:
      CheckJumpOrCall(state, word, statement);
      break;
    case OperandForm::Return:
      CheckReturn(state, word, statement);
      break;
    case OperandForm::RegisterAndOperand:
    case OperandForm::PortAddress:
    case OperandForm::StoreAddress:
      CheckTwoOperands(state, word, statement);
      break;
    case OperandForm::ShiftOrRotate:
    case OperandForm::InstWord:
      CheckOneOperand(state, word, statement);
      break;
    case OperandForm::ReturnInterrupt:
      CheckKeywordOperand(state, word, statement, *entry,
                          "        Valid operands for RETURNI are 'ENABLE' and 'DISABLE'.");
      break;
    case OperandForm::InterruptFlag:
      CheckKeywordOperand(state, word, statement, *entry, "        Valid operand is 'INTERRUPT'.");
      break;
    case OperandForm::AddressDirective:
      CheckAddressDirective(state, word, statement);
      break;
    case OperandForm::ConstantDirective:
      CheckConstantDirective(state, word, statement);
      break;
    case OperandForm::NameregDirective:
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
    FieldRecord statement;
    // The first record is read before any end test: a file without records is failure 62.
    do {
      pass1.Read(statement);
      PrintLine(DisplayLine(statement.label, statement.instruction, statement.operand1,
                            statement.operand2, statement.comment));
      CheckStatement(state, statement);
      pass2.Write(statement);
    } while (!state.errorsFound && !pass1.AtEnd());
    pass2.Close();
  }
  WriteConstantReport(state);
}

}  // namespace zentar::assembler
