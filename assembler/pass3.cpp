/*
 * Gives statements their addresses by walking them in order with one counter of the next free
 * address, and collects their labels in state.labelTable. RunPass3 prints a statement, has
 * PlaceStatement set its address, move the counter and record its label, then reports the faults
 * and writes the record. It stops once state.errorsFound is set or a statement finds no room. The
 * label report follows in either case, built from what the table holds by then.
 */
#include "assembler/pass3.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "assembler/checks.h"
#include "assembler/hints.h"
#include "assembler/state.h"
#include "assembler/workfiles.h"
#include "common/console.h"
#include "common/hex.h"
#include "common/text.h"
#include "common/text_writer.h"
#include "isa/instruction_set.h"

namespace zentar::assembler {

namespace {

// Held as int so that it compares with the counter without mixing signed and unsigned, and so that
// std::min gets two arguments of one type.
constexpr int kLastAddress = static_cast<int>(isa::kLastAddress);

// The address a statement shows while `next` is the next free one: 3FF once the memory is
// full.
void SetShownAddress(std::string& address, int next) {
  // The counter itself is not clamped. After a word at 3FF it stands at 400 hex, min(1024, 1023)
  // gives 3FF here, and the check for full memory still sees 1024.
  PutHexText(address, static_cast<std::uint32_t>(std::min(next, kLastAddress)),
             isa::kAddressDigits);
}

Fault& ReportMemoryFull(Verdict& verdict) {
  return verdict.Add(
      FaultPlace::Instruction,
      Block({"ERROR - Program has exceeded available memory space of " +
                 std::to_string(isa::kMemoryWords) + " instructions.",
             "        Ensure that any ADDRESS directives are not preventing the program",
             "        fitting or reduce the size of the ZAS program.",
             "        Only comments and CONSTANT directives can continue to be",
             "        assembled following an instruction inserted at address 3FF.",
             "        For large tasks, consider using multiple ZENTAR macros to share the",
             "        workload, or investigate block memory paging techniques."}),
      "no room for this statement: all " + std::to_string(isa::kMemoryWords) + " words, " +
          isa::RangeText(isa::kAddressRange) + ", are taken");
}

// Stores the statement's label with its address and reports a full table or a duplicate.
void RecordLabel(AssemblerState& state, Verdict& verdict, const FieldRecord& statement) {
  const std::string& label = statement.label;
  // Tested before adding, so the table never grows past kMaxLabels. The statement itself is still
  // placed: only its label is left out.
  if (state.labelTable.size() >= kMaxLabels) {
    verdict
        .Add(FaultPlace::Label,
             Block({"ERROR - ZAS file contains too many labels.",
                    "        Assembler supports a maximum of " +
                        NumberItem(static_cast<long long>(kMaxLabels)) + " labels."}),
             "label " + Quoted(label) + " is one too many: a program has at most " +
                 std::to_string(kMaxLabels) + " labels")
        .refusedName = label;
    return;
  }
  // A duplicate stays in the table too, as a line of labels.txt.
  if (!AddNamed(state, state.labelTable, label, statement.address, statement.sourceLine)) {
    // The duplicate is already in the table, so the first index is needed to name the line of the
    // earlier definition. The dereference relies on AddNamed returning false only for a name that
    // was there before.
    const auto earlier = state.labelTable.FirstIndexOf(label);
    verdict.Add(FaultPlace::Label,
                Block({"ERROR - Duplicate line label specified: " + label,
                       "        All labels must be unique."}),
                "label " + Quoted(label) + " is already defined on line " +
                    std::to_string(state.labelTable[*earlier].sourceLine));
  }
}

void WriteLabelReport(const AssemblerState& state) {
  TextWriter report("labels.txt", Unfinished::KeptIfEmpty);
  if (state.labelTable.empty()) {
    for (std::string_view line :
         {"No labels were specified in the ZAS file.",
          "The use of line labels can make programs much easier to read and develop.",
          "Example.....", "                    CALL delay50         ;call delay subroutine",
          "                    .", "                    .", "                    .",
          "           delay50: LOAD s3,32          ;Delay loop repeated 50 times",
          "      inner_loop50: SUB s3,01", "                    JUMP NZ, inner_loop50",
          "                    RETURN"})
      report.WriteLine(line);
  } else {
    report.WriteLine("Table of addresses and their specified labels.");
    report.WriteLine("");
    // In pieces: a label may be most of a very long line.
    for (const LabelEntry& entry : state.labelTable)
      report.WriteLine(entry.address + "  ", entry.label);
  }
  report.Close();
}

}  // namespace

Placement PlaceStatement(AssemblerState& state, FieldRecord& statement, AddressCounter& counter) {
  const std::string& word = statement.instruction;
  // An empty word skips the lookup. It reaches the other overload as nullptr, just like an unknown
  // word, and is told apart there by word.empty().
  return PlaceStatement(state, statement, counter,
                        word.empty() ? nullptr : isa::FindInstruction(word));
}

Placement PlaceStatement(AssemblerState& state, FieldRecord& statement, AddressCounter& counter,
                         const isa::Instruction* entry) {
  Verdict verdict(statement.sourceLine);
  int& next = counter.next;
  // Taken before the counter moves: a statement keeps the address it starts at, and the increment
  // below is for the next one.
  SetShownAddress(statement.address, next);
  const std::string& word = statement.instruction;
  // Without an entry the form is neither of the two directives tested below, so an unknown word is
  // refused in a full memory, while an empty one passes because of the word.empty() tests.
  const isa::OperandForm form = entry ? entry->form : isa::OperandForm::RegisterAndOperand;
  // Only a CONSTANT or a line without an instruction may follow a word at 3FF.
  if (next > kLastAddress && !word.empty() && form != isa::OperandForm::ConstantDirective) {
    ReportMemoryFull(verdict);
    // Leaves before the label is recorded and without moving the counter, so a refused statement
    // leaves no trace in the label table.
    return {verdict.Take(), false};
  }
  if (form == isa::OperandForm::AddressDirective) {
    // Replaces the counter's address with the target, even when the skip is refused. With the
    // counter at 003, ADDRESS 010 is recorded at 010, and so is a label on it.
    statement.address = statement.operand1;
    const int target = HexToInt(statement.operand1);
    // A target equal to the counter is allowed and changes nothing. On a backwards skip the
    // counter stays where it was.
    if (next > target) {
      verdict.Add(FaultPlace::Operand1,
                  Block({"ERROR - Use of ADDRESS " + statement.operand1 + " directive has caused",
                         "        a backwards skip in the memory map.",
                         "        Current address at this point is " + IntToHex3(next)}),
                  "ADDRESS " + statement.operand1 + " goes back: the next free address is " +
                      IntToHex3(next));
    } else {
      next = target;
    }
  } else if (!word.empty() && isa::TakesWord(form)) {
    ++next;
  }
  // Comes after the address is final, because the table stores statement.address. It also puts a
  // label fault behind a backwards skip fault of the same statement.
  if (!statement.label.empty()) RecordLabel(state, verdict, statement);
  return {verdict.Take(), true};
}

void RunPass3(AssemblerState& state, Statements& statements) {
  PrintLine();
  PrintLine("PASS 3 - Resolving addresses and line labels");
  PrintLine();
  {
    RecordWriter pass3(WorkFile::Pass3);
    state.statementsLendNames = true;
    AddressCounter counter;
    state.labelTable.clear();
    // Must precede the loop, which reads statements[0] before it compares placed with the size.
    RequireStatements(statements, WorkFile::Pass2);
    std::size_t placed = 0;
    do {
      FieldRecord& statement = statements[placed];
      // The console shows the address before the statement is placed.
      SetShownAddress(statement.address, counter.next);
      PrintStatement(statement, true);
      const Placement placement = PlaceStatement(state, statement, counter);
      ReportFaults(state, placement.faults);
      // Leaves before the write, so a statement without a place is in neither pass3 nor the count.
      // One with another fault is written and counted first, and the loop condition then ends the
      // pass.
      if (!placement.kept) break;
      pass3.Write(statement);
      ++placed;
    } while (!state.errorsFound && placed < statements.size());
    // Drops the statements that were not placed, so the list matches the records written.
    statements.resize(placed);
    pass3.Close();
  }
  WriteLabelReport(state);
}

}  // namespace zentar::assembler
