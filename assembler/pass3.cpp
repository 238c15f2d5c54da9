#include "assembler/pass3.h"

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

namespace zentar::assembler {

namespace {

constexpr int kLastAddress = 1023;

void ReportMemoryFull(AssemblerState& state, const FieldRecord& statement) {
  ReportError(state, statement.sourceLine,
              "no room for this statement: all " + std::to_string(kMemoryWords) +
                  " words, 000 to 3FF, are taken",
              {"ERROR - Program has exceeded available memory space of 1024 instructions.",
               "        Ensure that any ADDRESS directives are not preventing the program",
               "        fitting or reduce the size of the ZAS program.",
               "        Only comments and CONSTANT directives can continue to be",
               "        assembled following an instruction inserted at address 3FF.",
               "        For large tasks, consider using multiple ZENTAR macros to share the",
               "        workload, or investigate block memory paging techniques."});
}

// Stores the statement's label with its address and reports a full table or a duplicate.
void RecordLabel(AssemblerState& state, const FieldRecord& statement) {
  const std::string& label = statement.label;
  if (state.labelTable.size() >= kMaxLabels) {
    ReportError(state, statement.sourceLine,
                "label " + Quoted(label) + " is one too many: a program has at most " +
                    std::to_string(kMaxLabels) + " labels",
                {"ERROR - ZAS file contains too many labels.",
                 "        Assembler supports a maximum of " +
                     NumberItem(static_cast<long long>(kMaxLabels)) + " labels."});
    return;
  }
  // A duplicate stays in the table too, as a line of labels.txt.
  const auto earlier = state.labelTable.FirstIndexOf(label);
  state.labelTable.push_back({label, statement.address, statement.sourceLine});
  if (earlier) {
    ReportError(
        state, statement.sourceLine,
        "label " + Quoted(label) + " is already defined on line " +
            std::to_string(state.labelTable[*earlier].sourceLine),
        {"ERROR - Duplicate line label specified: " + label, "        All labels must be unique."});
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
    for (const LabelEntry& entry : state.labelTable)
      report.WriteLine(entry.address + "  " + entry.label);
  }
  report.Close();
}

}  // namespace

void RunPass3(AssemblerState& state) {
  PrintLine();
  PrintLine("PASS 3 - Resolving addresses and line labels");
  PrintLine();
  {
    RecordReader pass2(WorkFile::Pass2, state);
    RecordWriter pass3(WorkFile::Pass3);
    int addressCounter = 0;  // 1024 once the memory is full
    state.labelTable.clear();
    FieldRecord statement;
    // The first record is read before any end test: a file without records is failure 62.
    do {
      pass2.Read(statement);
      statement.address = addressCounter > kLastAddress ? "3FF" : IntToHex3(addressCounter);
      PrintStatement(statement, true);
      const std::string& word = statement.instruction;
      if (addressCounter > kLastAddress && !word.empty() && word != "CONSTANT") {
        ReportMemoryFull(state, statement);
        break;
      }
      if (word == "ADDRESS") {
        statement.address = statement.operand1;
        const int target = HexToInt(statement.operand1);
        if (addressCounter > target) {
          ReportError(state, statement.sourceLine,
                      "ADDRESS " + statement.operand1 + " goes back: the next free address is " +
                          IntToHex3(addressCounter),
                      {"ERROR - Use of ADDRESS " + statement.operand1 + " directive has caused",
                       "        a backwards skip in the memory map.",
                       "        Current address at this point is " + IntToHex3(addressCounter)});
        } else {
          addressCounter = target;
        }
      } else if (!word.empty() && word != "CONSTANT" && word != "NAMEREG") {
        ++addressCounter;
      }
      if (!statement.label.empty()) RecordLabel(state, statement);
      pass3.Write(statement);
    } while (!state.errorsFound && !pass2.AtEnd());
    pass3.Close();
  }
  WriteLabelReport(state);
}

}  // namespace zentar::assembler
