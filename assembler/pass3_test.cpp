/*
 * Runs small programs through the assembler and compares the PASS 3 part of the console, pass3.dat
 * and labels.txt with the exact expected text. The helpers build that text: P makes the lines of
 * one record, LabelReport a filled label file, and the error helpers the blocks that follow a
 * faulty statement on the console. A run without errors is cut at the start of PASS 4, while a
 * failing one is compared up to its closing lines.
 */
#include "assembler/pass3.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "assembler/zentar_run_test_support.h"

namespace zentar::assembler {

namespace {

using namespace zentar_run;

// Three upper-case digits with leading zeros, so 10 gives 00A and 1023 gives 3FF. The cast is
// there because %X takes an unsigned value.
std::string Hex3(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%03X", static_cast<unsigned>(value));
  return text;
}

// Returns several lines for one statement, so callers join the results with Concat or copy them
// line by line. Fields left out are empty: a statement that is only a comment needs four empty
// strings between its address and the comment.
Lines P(const std::string& address, const std::string& label, const std::string& instruction,
        const std::string& operand1 = {}, const std::string& operand2 = {},
        const std::string& comment = {}) {
  return PlacedRecord(address, label, instruction, operand1, operand2, comment);
}

// Entries are given as finished lines, with two spaces between address and label as
// WriteLabelReport writes them.
Lines LabelReport(const Lines& entries) {
  return Concat({{"Table of addresses and their specified labels.", ""}, entries});
}

// The whole labels.txt for an empty label table. It repeats the text in WriteLabelReport word for
// word, so the two have to be changed together.
const Lines kNoLabels = {
    "No labels were specified in the ZAS file.",
    "The use of line labels can make programs much easier to read and develop.",
    "Example.....",
    "                    CALL delay50         ;call delay subroutine",
    "                    .",
    "                    .",
    "                    .",
    "           delay50: LOAD s3,32          ;Delay loop repeated 50 times",
    "      inner_loop50: SUB s3,01",
    "                    JUMP NZ, inner_loop50",
    "                    RETURN"};

// The leading empty string is the blank line the console shows before an error block. It is not
// part of the text in ReportMemoryFull.
const Lines kMemoryFull = {
    "",
    "ERROR - Program has exceeded available memory space of 1024 instructions.",
    "        Ensure that any ADDRESS directives are not preventing the program",
    "        fitting or reduce the size of the ZAS program.",
    "        Only comments and CONSTANT directives can continue to be",
    "        assembled following an instruction inserted at address 3FF.",
    "        For large tasks, consider using multiple ZENTAR macros to share the",
    "        workload, or investigate block memory paging techniques."};

// The second argument is the next free address when the directive is met, not the target: a word
// at 010 followed by ADDRESS 010 gives operand 010 and counter 011.
Lines BackwardsSkip(const std::string& operand, const std::string& counter) {
  return {"", "ERROR - Use of ADDRESS " + operand + " directive has caused",
          "        a backwards skip in the memory map.",
          "        Current address at this point is " + counter};
}

Lines Duplicate(const std::string& label) {
  return {"", "ERROR - Duplicate line label specified: " + label,
          "        All labels must be unique."};
}

// Follows the counter through the directives: LOAD, ADD and INST take 000 to 002, ADDRESS moves it
// from 003 to 010 and then to 020, and SUB and JUMP bring it to 022. CONSTANT, NAMEREG, comments
// and lone labels leave it alone.
TEST(Pass3, AddressesOfEveryKindOfStatementAndTheirLabels) {
  Outcome outcome;
  RunOn(outcome,
        Source({"; header", "start:", "CONSTANT max, 3f", "NAMEREG s5, acc", "first: LOAD s0, max",
                "add s0, 01", "INST 3ffff", "before:", "address 010", "ADDRESS 010",
                "here: ADDRESS 020", "Loop: SUB s0, 01 ; count", "loop: jump nz, Loop",
                "tail: CONSTANT two, 02", "RETURN"}));
  // The console shows the address before placement, so the first ADDRESS 010 appears at 003. The
  // text is the tidied one: add, 3f and nz come out in upper case, while the operand 3ffff stays
  // as typed.
  EXPECT_EQ(Between(outcome.run.output, kPass3Title, kPass4Start),
            CrLfLines({"000 ; header", "000 start: ", "000 CONSTANT max, 3F", "000 NAMEREG s5, acc",
                       "000 first: LOAD s0, max", "001 ADD s0, 01", "002 INST 3ffff",
                       "003 before: ", "003 ADDRESS 010", "010 ADDRESS 010",
                       "010 here: ADDRESS 020", "020 Loop: SUB s0, 01; count",
                       "021 loop: JUMP NZ, Loop", "022 tail: CONSTANT two, 02", "022 RETURN"}));
  // Here an ADDRESS carries its target instead: 010 for the one shown at 003, and 020 for the one
  // shown at 010.
  EXPECT_EQ(
      outcome.File("pass3.dat"),
      CrLfLines(Concat(
          {P("000", "", "", "", "", "; header"), P("000", "start", ""),
           P("000", "", "CONSTANT", "max", "3F"), P("000", "", "NAMEREG", "s5", "acc"),
           P("000", "first", "LOAD", "s0", "max"), P("001", "", "ADD", "s0", "01"),
           P("002", "", "INST", "3ffff"), P("003", "before", ""), P("010", "", "ADDRESS", "010"),
           P("010", "", "ADDRESS", "010"), P("020", "here", "ADDRESS", "020"),
           P("020", "Loop", "SUB", "s0", "01", "; count"), P("021", "loop", "JUMP", "NZ", "Loop"),
           P("022", "tail", "CONSTANT", "two", "02"), P("022", "", "RETURN")})));
  // Several labels may share an address: here sits on the directive and Loop on the word after it,
  // both at 020. Loop and loop count as two names.
  EXPECT_EQ(outcome.File("labels.txt"),
            CrLfLines(LabelReport({"000  start", "000  first", "003  before", "020  here",
                                   "020  Loop", "021  loop", "022  tail"})));
}

TEST(Pass3, LabelReportWithoutLabelsAndWithOne) {
  Outcome without;
  RunOn(without, Source({"LOAD s0, 01", "; no labels"}));
  EXPECT_EQ(without.File("labels.txt"), CrLfLines(kNoLabels));
  Outcome one;
  RunOn(one, Source({"start: LOAD s0, 01"}));
  EXPECT_EQ(one.File("labels.txt"), CrLfLines(LabelReport({"000  start"})));
}

// The source may go on after the faulty statement. Those lines are missing from console and pass3,
// which proves that the pass stopped there.
struct ErrorCase {
  const char* what;
  Lines source;
  Lines console;  // after the PASS 3 title, without the closing lines
  Lines pass3;
  Lines labels;
};

// The faulty statement is still the last record in pass3.dat, and a duplicate label is still
// listed in labels.txt. In the last case the label x gets 000, the target of the refused ADDRESS,
// and not 001, where the counter stood.
TEST(Pass3, BackwardsSkipsAndDuplicateLabels) {
  const ErrorCase cases[] = {
      {"one address back",
       {"LOAD s0, 01", "ADDRESS 000", "RETURN"},
       Concat({{"000 LOAD s0, 01", "001 ADDRESS 000"}, BackwardsSkip("000", "001")}),
       Concat({P("000", "", "LOAD", "s0", "01"), P("000", "", "ADDRESS", "000")}),
       kNoLabels},
      {"back after a forward skip",
       {"ADDRESS 010", "LOAD s0, 01", "ADDRESS 010", "RETURN"},
       Concat({{"000 ADDRESS 010", "010 LOAD s0, 01", "011 ADDRESS 010"},
               BackwardsSkip("010", "011")}),
       Concat({P("010", "", "ADDRESS", "010"), P("010", "", "LOAD", "s0", "01"),
               P("010", "", "ADDRESS", "010")}),
       kNoLabels},
      {"case-sensitive duplicate",
       {"loop: LOAD s0, 01", "Loop: ADD s0, 01", "loop: RETURN", "never: RETURN"},
       Concat({{"000 loop: LOAD s0, 01", "001 Loop: ADD s0, 01", "002 loop: RETURN"},
               Duplicate("loop")}),
       Concat({P("000", "loop", "LOAD", "s0", "01"), P("001", "Loop", "ADD", "s0", "01"),
               P("002", "loop", "RETURN")}),
       LabelReport({"000  loop", "001  Loop", "002  loop"})},
      {"duplicate label alone",
       {"x:", "LOAD s0, 01", "x:"},
       Concat({{"000 x: ", "000 LOAD s0, 01", "001 x: "}, Duplicate("x")}),
       Concat({P("000", "x", ""), P("000", "", "LOAD", "s0", "01"), P("001", "x", "")}),
       LabelReport({"000  x", "001  x"})},
      {"both errors on one statement, backwards skip first",
       {"x: LOAD s0, 01", "x: ADDRESS 000"},
       Concat({{"000 x: LOAD s0, 01", "001 x: ADDRESS 000"},
               BackwardsSkip("000", "001"),
               Duplicate("x")}),
       Concat({P("000", "x", "LOAD", "s0", "01"), P("000", "x", "ADDRESS", "000")}),
       LabelReport({"000  x", "000  x"})},
  };
  for (const ErrorCase& test : cases) {
    Outcome outcome;
    RunOn(outcome, Source(test.source));
    EXPECT_EQ(Between(outcome.run.output, kPass3Title),
              CrLfLines(Concat({test.console, Closing()})))
        << test.what;
    EXPECT_EQ(outcome.File("pass3.dat"), CrLfLines(test.pass3)) << test.what;
    EXPECT_EQ(outcome.File("labels.txt"), CrLfLines(test.labels)) << test.what;
    EXPECT_EQ(outcome.run.exitStatus, 1) << test.what;
    // The run ends after PASS 3, so the next work file must not exist.
    EXPECT_FALSE(outcome.Exists("pass4.dat")) << test.what;
  }
}

// 1024 instructions from 000 to 3FF, as source lines, console lines and records.
struct FullMemory {
  Lines source, console, records;
  FullMemory() {
    for (int address = 0; address < 1024; ++address) {
      source.push_back("LOAD s0, 01");
      console.push_back(Hex3(address) + " LOAD s0, 01");
      // One record is several lines, so they are appended singly to keep a flat list. The loop
      // keeps the returned temporary alive, which makes moving its strings out valid.
      for (std::string& line : P(Hex3(address), "", "LOAD", "s0", "01"))
        records.push_back(std::move(line));
    }
  }
};

// After 1024 words the counter is at 400 hex, and each of the three added statements is shown and
// recorded at 3FF. None of them takes a word, so they can all share that address.
TEST(Pass3, FullMemoryStillTakesCommentsConstantsAndLoneLabels) {
  const FullMemory memory;
  Outcome outcome;
  RunOn(outcome, Source(Concat({memory.source, {"; after", "CONSTANT max, 01", "end:"}})));
  EXPECT_EQ(
      Between(outcome.run.output, kPass3Title, kPass4Start),
      CrLfLines(Concat({memory.console, {"3FF ; after", "3FF CONSTANT max, 01", "3FF end: "}})));
  EXPECT_EQ(outcome.File("pass3.dat"),
            CrLfLines(Concat({memory.records, P("3FF", "", "", "", "", "; after"),
                              P("3FF", "", "CONSTANT", "max", "01"), P("3FF", "end", "")})));
  EXPECT_EQ(outcome.File("labels.txt"), CrLfLines(LabelReport({"3FF  end"})));
}

TEST(Pass3, FullMemoryRefusesInstructionsAndOtherDirectives) {
  const FullMemory memory;
  // NAMEREG takes no word and ADDRESS 3FF names the address shown, yet both are refused, because
  // the check for full memory lets only CONSTANT and statements without an instruction through.
  for (const std::string statement :
       {"RETURN", "over: INST 00000", "NAMEREG s0, acc", "ADDRESS 3FF"}) {
    Outcome outcome;
    RunOn(outcome, Source(Concat({memory.source, {statement, "; not reached"}})));
    EXPECT_EQ(Between(outcome.run.output, kPass3Title),
              CrLfLines(Concat({memory.console, {"3FF " + statement}, kMemoryFull, Closing()})))
        << statement;
    // Only the 1024 words are recorded. Unlike a statement with a duplicate label, the refused one
    // is not written.
    EXPECT_EQ(outcome.File("pass3.dat"), CrLfLines(memory.records)) << statement;
    // Holds for the labelled INST too: its label over is not recorded, so the table is still
    // empty.
    EXPECT_EQ(outcome.File("labels.txt"), CrLfLines(kNoLabels)) << statement;
  }
}

// Label number n stands at address n - 1, so lab1 is at 000 and lab1001 at 3E8, far from a full
// memory. That way only the label limit can stop the run.
TEST(Pass3, ThousandLabelsFitAndTheNextIsRefused) {
  Lines source, console, records, entries;
  for (int number = 1; number <= 1001; ++number) {
    const std::string label = "lab" + std::to_string(number);
    const std::string address = Hex3(number - 1);
    source.push_back(label + ": RETURN");
    console.push_back(address + " " + label + ": RETURN");
    for (std::string& line : P(address, label, "RETURN")) records.push_back(std::move(line));
    // The last label has a source line, a console line and a record, but no entry in the report.
    if (number <= 1000) entries.push_back(address + "  " + label);
  }

  Outcome fits;
  // Leaves out the last line, so exactly 1000 labels remain and the run goes on to PASS 4.
  RunOn(fits, Source(Lines(source.begin(), source.end() - 1)));
  EXPECT_EQ(Between(fits.run.output, kPass3Title, kPass4Start),
            CrLfLines(Lines(console.begin(), console.end() - 1)));
  EXPECT_EQ(fits.File("labels.txt"), CrLfLines(LabelReport(entries)));

  Outcome over;
  // The extra RETURN must not appear on the console: the pass ends with the statement whose label
  // was refused.
  RunOn(over, Source(Concat({source, {"RETURN"}})));
  // The doubled spaces around 1000 belong to the expected text: one of each pair comes from the
  // message, the other from NumberItem.
  EXPECT_EQ(Between(over.run.output, kPass3Title),
            CrLfLines(Concat({console,
                              {"", "ERROR - ZAS file contains too many labels.",
                               "        Assembler supports a maximum of  1000  labels."},
                              Closing()})));
  EXPECT_EQ(over.File("pass3.dat"), CrLfLines(records)) << "the refused statement is still written";
  EXPECT_EQ(over.File("labels.txt"), CrLfLines(LabelReport(entries)));
}

}  // namespace

}  // namespace zentar::assembler
