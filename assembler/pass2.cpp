/*
 * Checks the instruction word and the operand count of statements and brings them into their PASS
 * 2 form. RunPass2 takes the statements in source order: it prints one, has CheckStatement check
 * and rewrite it in place, reports its faults and writes the record, and it stops after the first
 * statement with a fault. CheckStatement finds the instruction's entry and picks a checker by its
 * operand form; the checkers add their faults to one shared Verdict. Constants and register names
 * gather in the assembler state, so a duplicate is found only against earlier lines. The constant
 * report comes last.
 */
#include "assembler/pass2.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "assembler/checks.h"
#include "assembler/hints.h"
#include "assembler/state.h"
#include "assembler/workfiles.h"
#include "common/console.h"
#include "common/text.h"
#include "common/text_writer.h"
#include "isa/instruction_set.h"

namespace zentar::assembler {

namespace {

// Opens the plain messages with what the instruction accepts, read from its entry. CheckStatement
// has already set the word to the entry's mnemonic; the fallback text keeps a word without an
// entry from dereferencing null.
std::string Takes(const std::string& word) {
  const isa::Instruction* entry = isa::FindInstruction(word);
  return word + " takes " +
         (entry == nullptr ? std::string("other operands") : isa::OperandsTaken(entry->form));
}

// The plain messages of a statement short of operands.
std::string NoneGiven(const std::string& word) { return Takes(word) + "; none given"; }
std::string SecondMissing(const std::string& word) {
  return Takes(word) + "; the second is missing";
}

void ReportNoOperands(Verdict& verdict, const std::string& word, std::string_view kind) {
  verdict.Add(FaultPlace::Instruction,
              Block({"ERROR - No operands specified for " + word + " " + std::string(kind) + "."}),
              NoneGiven(word));
}

void ReportNoOperand(Verdict& verdict, const std::string& word) {
  verdict.Add(FaultPlace::Instruction,
              Block({"ERROR - No operand specified for " + word + " instruction."}),
              NoneGiven(word));
}

// The fault points at the second operand, the one that is too many: in RETURN C, 1 the plain
// message quotes 1.
void ReportTooManyOperands(Verdict& verdict, const FieldRecord& statement, const std::string& word,
                           std::string_view kind) {
  verdict.Add(FaultPlace::Operand2,
              Block({"ERROR - Too many Operands for " + word + " " + std::string(kind) + "."}),
              Takes(word) + "; " + Quoted(statement.operand2) + " is one too many");
}

void ReportMissingSecondOperand(Verdict& verdict, const std::string& word) {
  verdict.Add(FaultPlace::Instruction,
              Block({"ERROR - Missing second operand for " + word + " directive."}),
              SecondMissing(word));
}

// Takes the operand twice over: `operand` is the upper-case text for the message block, while the
// plain message quotes the statement as typed. RETURNI on is thus reported as ON in the block and
// as on in the plain message.
void ReportInvalidOperand(Verdict& verdict, const FieldRecord& statement, const std::string& word,
                          const std::string& operand, std::string_view advice) {
  // A missing operand has no place of its own in the line, so the fault is put on the instruction.
  const bool none = statement.operand1.empty();
  verdict.Add(none ? FaultPlace::Instruction : FaultPlace::Operand1,
              Block({"ERROR - Invalid operand: " + operand, advice}),
              none ? NoneGiven(word) : Takes(word) + ", not " + Quoted(statement.operand1));
}

// The keyword operands are those of the instruction's word layouts.
bool IsKeywordOf(const isa::Instruction& entry, std::string_view operand) {
  // The comparison is exact, so the operand must come in upper case. Layouts without a keyword are
  // skipped, or an empty operand would match them and RETURNI alone would pass.
  for (const isa::WordLayout& layout : isa::WordLayouts(entry.form))
    if (!layout.keyword.empty() && layout.keyword == operand) return true;
  return false;
}

// A flag condition operand in its upper-case form.
void CheckCondition(Verdict& verdict, std::string& operand) {
  // Conditions are accepted in any case and stored in upper case: nz becomes NZ. A refused operand
  // stays as typed in the record and in the message.
  if (IsFlagCondition(operand))
    MakeUpperCase(operand);
  else
    verdict.Add(FaultPlace::Operand1, InvalidConditionBlock(operand),
                Quoted(operand) + " is not a flag condition; the conditions are Z, NZ, C and NC");
}

// The operands present decide the meaning of the first one. With two it must be a flag condition;
// alone it is the target, and a target is not looked up here. An empty first operand is reported
// before the second is considered, so JUMP , far counts as having none.
void CheckJumpOrCall(Verdict& verdict, const std::string& word, FieldRecord& statement) {
  if (statement.operand1.empty()) {
    verdict.Add(FaultPlace::Instruction,
                Block({"ERROR - No operand(s) specified for " + word + " instruction."}),
                NoneGiven(word));
  } else if (!statement.operand2.empty()) {
    CheckCondition(verdict, statement.operand1);
  } else if (IsFlagCondition(statement.operand1)) {
    // A lone Z, NZ, C or NC is taken for a condition whose target is missing, never for a label of
    // that name. The operand is not changed to upper case on this path.
    verdict.Add(
        FaultPlace::Instruction,
        Block({"ERROR - Only one operand specified for the conditional " + word + " instruction.",
               "        A second operand is required to specify the address.",
               "        For an unconditional " + word + " instruction the address label",
               "        must not be of a format which can be confused C, NC, Z or NZ."}),
        word + " " + statement.operand1 + " has a flag condition but no target; write " + word +
            " " + statement.operand1 + ", <label>");
  }
}

// RETURN without an operand is unconditional and passes. A second operand has been reported before
// this check, so RETURN x, 1 gets both faults.
void CheckReturn(Verdict& verdict, FieldRecord& statement) {
  if (!statement.operand1.empty()) CheckCondition(verdict, statement.operand1);
}

void CheckTwoOperands(Verdict& verdict, const std::string& word, FieldRecord& statement) {
  if (statement.operand1.empty()) ReportNoOperands(verdict, word, "instruction");
  // Held back once the statement has any fault, a bad label included: ab: COMPARE s0 reports just
  // the label, and STORE alone does not get two messages for one omission. The hint looks at the
  // first operand because without a comma the whole text lands there: LOAD s0 01 arrives with s0
  // 01 as its first operand.
  if (statement.operand2.empty() && !verdict.Failed())
    verdict.Add(FaultPlace::Instruction,
                Block({"ERROR - No second operand specified for " + word + " instruction."}),
                SecondMissing(word) + MissingCommaHint(statement.operand1));
}

void CheckOneOperand(Verdict& verdict, const std::string& word, FieldRecord& statement) {
  if (statement.operand1.empty()) ReportNoOperand(verdict, word);
}

// RETURNI, ENABLE and DISABLE take one keyword operand.
void CheckKeywordOperand(Verdict& verdict, const std::string& word, FieldRecord& statement,
                         const isa::Instruction& entry, std::string_view advice) {
  // The upper-case copy replaces the operand only when it is a keyword, so a refused one goes into
  // the record as typed.
  const std::string upper = ToUpperText(statement.operand1);
  if (IsKeywordOf(entry, upper))
    statement.operand1 = upper;
  else
    ReportInvalidOperand(verdict, statement, word, upper, advice);
}

void CheckAddressDirective(Verdict& verdict, const std::string& word, FieldRecord& statement) {
  if (statement.operand1.empty()) {
    verdict.Add(FaultPlace::Instruction,
                Block({"ERROR - Missing operand for ADDRESS directive.",
                       "        Hexadecimal address in range " +
                           isa::QuotedRangeText(isa::kAddressRange) + " required."}),
                NoneGiven(word));
    return;
  }
  // CheckAddress gives the address in its stored form, 3ff as 3FF, or an empty text when it
  // refuses the operand. The result is stored even if the statement already has a fault, as in
  // ADDRESS 0ab, 2.
  const std::string address = CheckAddress(statement.operand1);
  if (address.empty())
    verdict.Add(FaultPlace::Operand1, InvalidAddressBlock(statement.operand1),
                AddressProblem(statement.operand1));
  else
    statement.operand1 = address;
}

// Name and value are checked independently, so CONSTANT a b, xyz reports both. The table is
// touched only after these checks, and only when the statement has no fault at all.
void CheckConstantDirective(AssemblerState& state, Verdict& verdict, const std::string& word,
                            FieldRecord& statement) {
  if (statement.operand1.empty()) {
    ReportNoOperands(verdict, word, "directive");
    return;
  }
  // A refused CONSTANT defines nothing: its name is refused with it.
  const auto refuse = [&](Fault& fault) { fault.refusedName = statement.operand1; };
  if (!CheckLabelName(statement.operand1))
    refuse(verdict.Add(FaultPlace::Operand1, InvalidNameBlock(statement.operand1),
                       NameProblem("constant name", statement.operand1)));
  // Nothing is left to check without a value, yet a bad name found above is still reported with
  // this fault: CONSTANT s0 gives two.
  if (statement.operand2.empty()) {
    refuse(verdict.Add(FaultPlace::Instruction,
                       Block({"ERROR - Missing second operand for " + word + " directive."}),
                       SecondMissing(word)));
    return;
  }
  if (!IsConstantValue(statement.operand2)) {
    refuse(verdict.Add(FaultPlace::Operand2,
                       Block({{"ERROR - Constant value '", statement.operand2, "' is not valid."},
                              "        A constant should be 2 hexadecimal digits in the",
                              "        range 00 to FF."}),
                       ConstantValueProblem(statement.operand2)));
  } else {
    MakeUpperCase(statement.operand2);
  }
  // Covers faults found before this function as well: in 1ab: CONSTANT max, 0a the value becomes
  // 0A, but the bad label keeps max out of the table.
  if (verdict.Failed()) return;

  // The limit is tested before the duplicate, so with a full table a repeated name is reported as
  // one too many. The table never grows past kMaxConstants here.
  if (state.constantTable.size() >= kMaxConstants) {
    refuse(verdict.Add(
        FaultPlace::Operand1,
        Block({"ERROR - ZAS file contains too many constant labels.",
               "        Assembler supports a maximum of " +
                   NumberItem(static_cast<long long>(kMaxConstants)) + " constant labels."}),
        "constant " + Quoted(statement.operand1) + " is one too many: a program has at most " +
            std::to_string(kMaxConstants) + " constants"));
  } else if (state.constantTable.FirstIndexOf(statement.operand1)) {
    // No refusedName is set here, unlike the other faults of this directive: the name still has
    // its first definition. Names are compared with their case, so max and MAX are two constants.
    verdict.Add(FaultPlace::Operand1,
                Block({"ERROR - Duplicate constant label specified: " + statement.operand1,
                       "        All constant labels must be unique."}),
                ConstantDefinedBefore(state, statement.operand1));
  } else {
    AddNamed(state, state.constantTable, statement.operand1, statement.operand2,
             statement.sourceLine);
  }
}

// Reports one fault at most, since each test needs the one before it to have passed. Missing
// operands must be caught first because CheckLabelName accepts an empty name, as it does for a
// statement without a label. The register in the first operand is not checked here; the statement
// is kept with its source line.
void CheckNameregDirective(AssemblerState& state, Verdict& verdict, const std::string& word,
                           FieldRecord& statement) {
  if (statement.operand1.empty())
    ReportNoOperands(verdict, word, "directive");
  else if (statement.operand2.empty())
    ReportMissingSecondOperand(verdict, word);
  else if (!CheckLabelName(statement.operand2))
    verdict
        .Add(FaultPlace::Operand2, InvalidNameBlock(statement.operand2),
             NameProblem("register name", statement.operand2))
        .refusedName = statement.operand2;
  else
    state.nameregStatements.push_back(
        {statement.operand1, NameFrom(state, statement.operand2), statement.sourceLine});
}

// Lists the constants in source order, value first: 3F, two blanks, then the name. An empty table
// gives a short advice text instead of an empty file.
void WriteConstantReport(const AssemblerState& state) {
  TextWriter report("constant.txt", Unfinished::KeptIfEmpty);
  if (state.constantTable.empty()) {
    report.WriteLine("No constant labels were specified in the ZAS file.");
    report.WriteLine("The assembler directive CONSTANT <label>,<value> can make programs much");
    report.WriteLine("easier to read and develop.");
  } else {
    report.WriteLine("Table of constant values and their specified constant labels.");
    report.WriteLine("");
    // In pieces: a name may be most of a very long line.
    for (const ConstantEntry& entry : state.constantTable)
      report.WriteLine(entry.value + "  ", entry.name);
  }
  report.Close();
}

// The entry of a word typed in any case; the word is not copied.
const isa::Instruction* FindTypedInstruction(std::string_view typed) {
  // A word as short as the mnemonics is upper-cased into a buffer of its own and looked up
  // directly, instead of compared with every entry.
  constexpr std::size_t kUpperCasedUpTo = 16;
  // The buffer needs no end mark, as the look-up gets the length along with it; a word of exactly
  // 16 characters fills it.
  if (typed.size() <= kUpperCasedUpTo) {
    char upper[kUpperCasedUpTo];
    for (std::size_t at = 0; at < typed.size(); ++at) upper[at] = UpperCase(typed[at]);
    return isa::FindInstruction({upper, typed.size()});
  }
  // Longer words are compared in place. The lengths are compared first, so even a word of
  // megabytes costs one number comparison for each entry.
  for (const isa::Instruction& entry : isa::InstructionSet())
    if (entry.mnemonic.size() == typed.size() && IsInUpperCase(typed, entry.mnemonic))
      return &entry;
  return nullptr;
}

}  // namespace

// For callers that have no use for the entry, RunPass2 among them.
Faults CheckStatement(AssemblerState& state, FieldRecord& statement) {
  const isa::Instruction* entry = nullptr;
  return CheckStatement(state, statement, entry);
}

// Checks from left to right: label, instruction word, then operands by form. A bad label does not
// end the checks, so one statement can return several faults in that order. The statement is
// rewritten even when it has faults, and the caller writes it to the work file in that state.
Faults CheckStatement(AssemblerState& state, FieldRecord& statement,
                      const isa::Instruction*& entry) {
  // Cleared before the first return, so a statement without an instruction cannot leave the caller
  // with the entry of an earlier one.
  entry = nullptr;
  Verdict verdict(statement.sourceLine);
  if (!CheckLabelName(statement.label))
    verdict
        .Add(FaultPlace::Label, InvalidNameBlock(statement.label),
             NameProblem("label", statement.label))
        .refusedName = statement.label;
  // A line with just a label or a comment is complete here.
  if (statement.instruction.empty()) return verdict.Take();

  entry = FindTypedInstruction(statement.instruction);
  if (entry == nullptr) {
    // The hint quotes the word as typed; the record and the message take it in upper case.
    std::string hint = UnknownInstruction(statement.instruction, statement.operand1);
    MakeUpperCase(statement.instruction);
    verdict.Add(FaultPlace::Instruction,
                Block({{"ERROR - ", statement.instruction, " is not a valid instruction."}}),
                std::move(hint));
    // Without an entry there is no operand form to check against, so an unknown word is the last
    // fault of its statement.
    return verdict.Take();
  }
  // Most words are written in upper case already.
  if (!SameText(statement.instruction, entry->mnemonic)) statement.instruction = entry->mnemonic;
  // A reference into the statement, taken after the spelling is settled. The checkers may rewrite
  // the operands but must leave the instruction alone while they use this word.
  const std::string& word = statement.instruction;
  // A second operand where the form takes one at most is checked first.
  if (!statement.operand2.empty() && isa::OperandsOf(entry->form).most < 2) {
    // A form that takes no program word is a directive; this picks the noun of the message and
    // nothing else.
    const bool directive = !isa::TakesWord(entry->form);
    // For the other forms the checks go on after this fault, so SR0 , s1 is told both that it has
    // too many operands and that it has none.
    ReportTooManyOperands(verdict, statement, word, directive ? "directive" : "instruction");
    // A keyword operand is not looked at then.
    if (entry->form == isa::OperandForm::ReturnInterrupt ||
        entry->form == isa::OperandForm::InterruptFlag)
      return verdict.Take();
  }
  // There is no default, so a form added without a case would pass with its operands unchecked;
  // compilers can warn of the gap.
  switch (entry->form) {
    case isa::OperandForm::ProgramFlow:
      CheckJumpOrCall(verdict, word, statement);
      break;
    case isa::OperandForm::Return:
      CheckReturn(verdict, statement);
      break;
    case isa::OperandForm::RegisterAndOperand:
    case isa::OperandForm::PortAddress:
    case isa::OperandForm::StoreAddress:
      CheckTwoOperands(verdict, word, statement);
      break;
    case isa::OperandForm::ShiftOrRotate:
    case isa::OperandForm::InstWord:
      CheckOneOperand(verdict, word, statement);
      break;
    case isa::OperandForm::ReturnInterrupt:
      CheckKeywordOperand(verdict, word, statement, *entry,
                          "        Valid operands for RETURNI are 'ENABLE' and 'DISABLE'.");
      break;
    case isa::OperandForm::InterruptFlag:
      CheckKeywordOperand(verdict, word, statement, *entry,
                          "        Valid operand is 'INTERRUPT'.");
      break;
    case isa::OperandForm::AddressDirective:
      CheckAddressDirective(verdict, word, statement);
      break;
    case isa::OperandForm::ConstantDirective:
      CheckConstantDirective(state, verdict, word, statement);
      break;
    case isa::OperandForm::NameregDirective:
      CheckNameregDirective(state, verdict, word, statement);
      break;
  }
  return verdict.Take();
}

void RunPass2(AssemblerState& state, Statements& statements) {
  PrintLine();
  PrintLine("PASS 2 - Testing Instructions");
  PrintLine();
  {
    // The writer lives in a block of its own and is closed before the constant report is written.
    RecordWriter pass2(WorkFile::Pass2);
    state.statementsLendNames = true;
    // The flag ends the loop below and the tables decide duplicates and the limit, so all are
    // reset before the first statement; constants left from another run would be taken for
    // duplicates.
    state.errorsFound = false;
    state.constantTable.clear();
    state.nameregStatements.clear();
    // Fails with error 62 when PASS 1 left no statements. The loop below reads the first statement
    // before it tests the count, so it relies on this.
    RequireStatements(statements, WorkFile::Pass1);
    std::size_t checked = 0;
    do {
      FieldRecord& statement = statements[checked++];
      // Printed before the check, which rewrites the statement: the console shows jump nz, loop
      // while the record holds JUMP and NZ.
      PrintStatement(statement, false);
      const Faults faults = CheckStatement(state, statement);
      ReportFaults(state, faults);
      // Written after its faults are reported, so a faulty statement is the last record of the
      // file.
      pass2.Write(statement);
    } while (!state.errorsFound && checked < statements.size());
    // Drops the statements behind the faulty one, so the list in memory matches the records
    // written.
    statements.resize(checked);
    pass2.Close();
  }
  // Reached after a fault too; the report then lists the constants accepted up to that point.
  WriteConstantReport(state);
}

}  // namespace zentar::assembler
