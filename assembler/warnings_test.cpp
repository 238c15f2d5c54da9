// Warnings from the facts of an analysis, built here by hand: each program is a list of
// statements written as source lines with the address and operand values the analysis
// would give them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "assembler/analysis.h"

namespace zentar::assembler {

namespace {

struct Line {
  std::string text;                 // label, instruction and operands; no comment
  std::optional<unsigned> address;  // for statements that take a word
  std::vector<std::string> values;  // the operands' values, in order; missing ones empty
};

// Takes offsets from 0 with `end` just past the last character, and gives columns from 1. In
// "start: ENABLE INTERRUPT" the instruction word starts at offset 7, so its warning is expected at
// column 8. The file name stays empty, as in an analysed text's own spans.
SourceSpan Span(long line, std::size_t start, std::size_t end) {
  return {"", line, static_cast<long>(start) + 1, static_cast<long>(end) + 1};
}

// An `at` beyond the end comes back unchanged, which the operand loop in Statement needs after the
// last operand. Only blanks are skipped, so a tab would become part of a word.
std::size_t SkipSpaces(const std::string& text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// The statement of `line`, its spans worked out from the text.
StatementFacts Statement(long number, const Line& line) {
  const std::string& text = line.text;
  StatementFacts statement;
  statement.line = number;
  // Left empty for directives and for a label on its own line. LayoutOf then marks no word for
  // them, and WayThrough neither warns of them nor lets them end the way.
  statement.address = line.address;
  std::size_t at = 0;
  // The first colon anywhere ends the label, and the label is taken from offset 0: a test line may
  // have no blanks before its label and no colon elsewhere.
  if (const auto colon = text.find(':'); colon != std::string::npos) {
    statement.label = text.substr(0, colon);
    statement.labelSpan = Span(number, 0, colon);
    at = colon + 1;
  }
  at = SkipSpaces(text, at);
  // With no blank left, find gives npos and the minimum turns it into the end of the text. For
  // "next:" that leaves an empty instruction word, which WordOf tells as Other.
  const std::size_t wordEnd = std::min(text.find(' ', at), text.size());
  statement.mnemonic = text.substr(at, wordEnd - at);
  statement.mnemonicSpan = Span(number, at, wordEnd);
  at = SkipSpaces(text, wordEnd);
  // Splits at commas. In "CALL NZ, gap" the operands take offsets 5 to 7 and 9 to 12, so a warning
  // about `gap` is at column 10. After the last operand `end + 1` lies past the text and the loop
  // stops. A blank before a comma would stay in the operand.
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(',', at), text.size());
    OperandFacts operand;
    operand.text = text.substr(at, end - at);
    operand.span = Span(number, at, end);
    const std::size_t index = statement.operands.size();
    // Values pair with operands by position, so a condition such as NZ needs its own entry before
    // the target's. An empty value stands for a target that was not resolved.
    if (index < line.values.size()) operand.value = line.values[index];
    statement.operands.push_back(operand);
    at = SkipSpaces(text, end + 1);
  }
  return statement;
}

// Statements on lines 1, 2, ... of the program.
Analysis Program(const std::vector<Line>& lines) {
  Analysis analysis;
  long number = 0;
  for (const Line& line : lines) analysis.statements.push_back(Statement(++number, line));
  return analysis;
}

// "LINE:COLUMN: warning: MESSAGE" for each finding.
std::vector<std::string> Rendered(const std::vector<Finding>& findings) {
  // The end column and the file are not rendered, so a wrong value in either would go unnoticed by
  // these tests.
  std::vector<std::string> lines;
  for (const Finding& finding : findings)
    lines.push_back(std::to_string(finding.span.line) + ":" + std::to_string(finding.span.column) +
                    (finding.severity == Severity::Warning ? ": warning: " : ": error: ") +
                    finding.message);
  return lines;
}

struct Case {
  const char* name;
  std::vector<Line> lines;
  std::vector<std::string> expected;
};

// EXPECT_EQ lets the remaining cases run after a failure, and the case's name tells which one
// failed.
void ExpectWarnings(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(Rendered(FindWarnings(Program(c.lines))), c.expected) << c.name;
}

// The layout is complete before the sweep starts, so the word placed at 3FF after the ENABLE still
// counts as a vector. Of two ENABLE statements only the first is warned of, because the sweep
// compares each statement with the one address kept in `firstEnable`.
TEST(FindWarnings, InterruptsEnabledWithoutAVector) {
  ExpectWarnings({
      {"nothing at 3FF",
       {{"start: ENABLE INTERRUPT", 0, {"INTERRUPT"}}, {"JUMP start", 1, {"000"}}},
       {"1:8: warning: interrupts are enabled, but no instruction is at 3FF, where an interrupt "
        "sends the processor"}},
      {"only the first of two",
       {{"LOAD s0, 01", 0, {"s0", "01"}},
        {"ENABLE INTERRUPT", 1, {"INTERRUPT"}},
        {"ENABLE INTERRUPT", 2, {"INTERRUPT"}}},
       {"2:1: warning: interrupts are enabled, but no instruction is at 3FF, where an interrupt "
        "sends the processor"}},
      {"a vector at 3FF",
       {{"isr: ENABLE INTERRUPT", 0, {"INTERRUPT"}},
        {"ADDRESS 3FF", std::nullopt, {"3FF"}},
        {"JUMP isr", 0x3FF, {"000"}}},
       {}},
      {"interrupts never enabled",
       {{"DISABLE INTERRUPT", 0, {"INTERRUPT"}}, {"RETURNI DISABLE", 1, {"DISABLE"}}},
       {}},
  });
}

TEST(FindWarnings, NamesDefinedAndNeverUsed) {
  Analysis analysis = Program({{"CONSTANT max, 3F", std::nullopt, {"max", "3F"}},
                               {"NAMEREG s1, count", std::nullopt, {"s1", "count"}},
                               {"NAMEREG s2, spare", std::nullopt, {"s2", "spare"}},
                               {"loop: LOAD count, max", 0, {"s1", "3F"}},
                               {"JUMP loop", 1, {"000"}},
                               {"unused: JUMP loop", 2, {"000"}}});
  analysis.symbols = {
      {SymbolKind::Constant, "max", Span(1, 9, 12), "3F", {Span(4, 17, 20)}},
      {SymbolKind::Constant, "min", Span(1, 9, 12), "00", {}},
      {SymbolKind::RegisterName, "count", Span(2, 12, 17), "s1", {Span(4, 11, 16)}},
      {SymbolKind::RegisterName, "spare", Span(3, 12, 17), "s2", {}},
      {SymbolKind::Label, "loop", Span(4, 0, 4), "000", {Span(5, 5, 9), Span(6, 13, 17)}},
      {SymbolKind::Label, "unused", Span(6, 0, 6), "002", {}},
      // Where the processor starts and where an interrupt sends it.
      {SymbolKind::Label, "reset", Span(4, 0, 4), "000", {}},
      {SymbolKind::Label, "vector", Span(7, 0, 6), "3FF", {}},
  };
  EXPECT_EQ(Rendered(FindWarnings(analysis)),
            (std::vector<std::string>{"1:10: warning: constant 'min' is defined but never used",
                                      "3:13: warning: register name 'spare' is defined but never "
                                      "used",
                                      "6:1: warning: label 'unused' is defined but never used"}));

  // A use in a statement that was refused may be missing from the facts.
  Finding error;
  // The severity is not set here, so the test relies on a new Finding being an Error; HasErrors
  // looks for nothing else.
  error.span = Span(6, 8, 12);
  error.message = "an error";
  analysis.findings.push_back(error);
  // One error silences the warnings about all names, not just those on its line.
  EXPECT_EQ(Rendered(FindWarnings(analysis)), std::vector<std::string>{});
}

TEST(FindWarnings, JumpsIntoAGapThatAddressSkipped) {
  // Words at 000 and 001, then ADDRESS 010 skips 002 to 00F; words at 010 and 011.
  auto around = [](Line jump) {
    return std::vector<Line>{{"start: LOAD s0, 01", 0, {"s0", "01"}},
                             {"here: RETURN", 1, {}},
                             {"gap:", std::nullopt, {}},
                             {"ADDRESS 010", std::nullopt, {"010"}},
                             {"there: LOAD s1, 02", 0x10, {"s1", "02"}},
                             jump};
  };
  // Only the last operand is taken as the target, which passes over NZ and C. The address follows
  // in brackets only where the written text differs from the value, as for `gap` but not for 005.
  ExpectWarnings({
      {"to an address in the gap",
       around({"JUMP 005", 0x11, {"005"}}),
       {"6:6: warning: JUMP to '005' goes where no instruction is: the ADDRESS on line 4 skipped "
        "002 to 00F"}},
      {"to a label that stands alone before the ADDRESS",
       around({"CALL NZ, gap", 0x11, {"NZ", "002"}}),
       {"6:10: warning: CALL to 'gap' (002) goes where no instruction is: the ADDRESS on line 4 "
        "skipped 002 to 00F"}},
      {"to the last address of the gap",
       around({"JUMP 00F", 0x11, {"00F"}}),
       {"6:6: warning: JUMP to '00F' goes where no instruction is: the ADDRESS on line 4 skipped "
        "002 to 00F"}},
      {"to an instruction before the gap", around({"JUMP here", 0x11, {"001"}}), {}},
      {"to the instruction the ADDRESS placed", around({"CALL C, there", 0x11, {"C", "010"}}), {}},
      {"beyond the last instruction, where no ADDRESS skipped",
       around({"JUMP 020", 0x11, {"020"}}),
       {}},
      {"a target that was not resolved", around({"JUMP nowhere", 0x11, {""}}), {}},
  });
}

TEST(FindWarnings, CodeThatCanNeverRun) {
  ExpectWarnings({
      {"after an unconditional JUMP",
       {{"loop: ADD s0, 01", 0, {"s0", "01"}},
        {"JUMP loop", 1, {"000"}},
        {"LOAD s1, 02", 2, {"s1", "02"}},
        {"LOAD s2, 03", 3, {"s2", "03"}}},
       {"3:1: warning: this can never run: it follows the JUMP on line 2, and no label comes "
        "between"}},
      {"after RETURN and RETURNI, with directives between",
       {{"RETURN", 0, {}},
        {"CONSTANT max, 10", std::nullopt, {"max", "10"}},
        {"NAMEREG s0, acc", std::nullopt, {"s0", "acc"}},
        {"SR0 acc", 1, {"s0"}},
        {"isr: RETURNI ENABLE", 2, {"ENABLE"}},
        {"OUTPUT s0, 01", 3, {"s0", "01"}}},
       {"4:1: warning: this can never run: it follows the RETURN on line 1, and no label comes "
        "between",
        "6:1: warning: this can never run: it follows the RETURNI on line 5, and no label comes "
        "between"}},
      {"a label on a line of its own",
       {{"JUMP next", 0, {"002"}}, {"next:", std::nullopt, {}}, {"RETURN", 1, {}}},
       {}},
      {"a label on a CONSTANT line",
       {{"RETURN", 0, {}},
        {"next: CONSTANT max, 10", std::nullopt, {"max", "10"}},
        {"RETURN", 1, {}}},
       {}},
      {"an ADDRESS",
       {{"RETURN", 0, {}}, {"ADDRESS 3FF", std::nullopt, {"3FF"}}, {"RETURN", 0x3FF, {}}},
       {}},
      {"conditional ends",
       {{"loop: JUMP NZ, loop", 0, {"NZ", "000"}},
        {"RETURN C", 1, {"C"}},
        {"CALL loop", 2, {"000"}},
        {"LOAD s0, 01", 3, {"s0", "01"}}},
       {}},
      {"a word of data after the JUMP",
       {{"JUMP 000", 0, {"000"}}, {"INST 00130", 1, {"00130"}}},
       {}},
  });
}

TEST(FindWarnings, AWordPlacedInASkippedStretchIsNoGap) {
  ExpectWarnings({
      {"placed after the ADDRESS that skipped it",
       {{"LOAD s0, 01", 0, {"s0", "01"}},
        {"ADDRESS 010", std::nullopt, {"010"}},
        {"there: LOAD s0, 02", 0x10, {"s0", "02"}},
        {"ADDRESS 005", std::nullopt, {"005"}},
        {"filled: LOAD s0, 03", 5, {"s0", "03"}},
        {"CALL 005", 6, {"005"}},
        {"CALL 004", 7, {"004"}}},
       {"7:6: warning: CALL to '004' goes where no instruction is: the ADDRESS on line 2 skipped "
        "001 to 00F"}},
      // The first ADDRESS skipped 000 to 007 and the second 001 to 00B, but for the word at 008.
      {"placed before the ADDRESS that skipped it, and the first of two gaps named",
       {{"ADDRESS 008", std::nullopt, {"008"}},
        {"early: LOAD s0, 01", 8, {"s0", "01"}},
        {"ADDRESS 000", std::nullopt, {"000"}},
        {"start: CALL 008", 0, {"008"}},
        {"ADDRESS 00C", std::nullopt, {"00C"}},
        {"late: CALL 00A", 0xC, {"00A"}},
        {"CALL 007", 0xD, {"007"}}},
       {"6:12: warning: CALL to '00A' goes where no instruction is: the ADDRESS on line 5 skipped "
        "001 to 00B",
        "7:6: warning: CALL to '007' goes where no instruction is: the ADDRESS on line 1 skipped "
        "000 to 007"}},
  });
}

// Warnings of every kind, interleaved by line and, within a line, by column.
TEST(FindWarnings, InFileOrder) {
  Analysis analysis = Program({{"ENABLE INTERRUPT", 0, {"INTERRUPT"}},
                               {"JUMP 000", 1, {"000"}},
                               {"LOAD s0, 01", 2, {"s0", "01"}},
                               {"CONSTANT limit, 05", std::nullopt, {"limit", "05"}},
                               {"ADDRESS 010", std::nullopt, {"010"}},
                               {"late: JUMP 005", 0x10, {"005"}},
                               {"JUMP 006", 0x11, {"006"}},
                               {"last: RETURN", 0x12, {}}});
  // Must be in order of definition, since UnusedNames moves through the list once and never back.
  // `limit` and `late` come out just before the jump warning at 6:12, and `last` only after the
  // sweep.
  analysis.symbols = {{SymbolKind::Constant, "limit", Span(4, 9, 14), "05", {}},
                      {SymbolKind::Label, "late", Span(6, 0, 4), "010", {}},
                      {SymbolKind::Label, "last", Span(8, 0, 4), "012", {}}};
  std::vector<std::string> places;
  for (const Finding& warning : FindWarnings(analysis))
    places.push_back(std::to_string(warning.span.line) + ":" + std::to_string(warning.span.column));
  EXPECT_EQ(places,
            (std::vector<std::string>{"1:1", "3:1", "4:10", "6:1", "6:12", "7:1", "7:6", "8:1"}));
}

// A name is quoted as every message quotes what was written: cut short after 64 characters.
TEST(FindWarnings, ALongNameIsCutShort) {
  const std::string name(70, 'n');
  Analysis analysis = Program({{name + ": RETURN", 0, {}}});
  // The value must not be 000, or the label would count as used by the processor and bring no
  // warning.
  analysis.symbols = {{SymbolKind::Label, name, Span(1, 0, 70), "001", {}}};
  EXPECT_EQ(Rendered(FindWarnings(analysis)),
            std::vector<std::string>{"1:1: warning: label '" + std::string(64, 'n') +
                                     "...' is defined but never used"});
}

}  // namespace

}  // namespace zentar::assembler
