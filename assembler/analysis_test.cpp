/*
 * Checks what Analyse reports about a source, how ReformatSource lays it out, and that OperandList
 * keeps its operands through copies and moves. The Analyse tests join a few lines into a text and
 * compare the findings, statements and symbols with spans worked out by hand: lines and columns
 * count from 1, and endColumn is one past the last character. The last tests run the assembler
 * itself on a source, then analyse the same text, and fail where the two contradict each other.
 * They feed it random mixtures of good and bad lines with a fixed seed, and the golden case
 * sources.
 */
#include "assembler/analysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "assembler/driver.h"
#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace {

using Lines = std::vector<std::string>;

// The last line gets its line end too, so the text ends with one, and an empty list gives an empty
// text.
std::string Joined(const Lines& lines, const std::string& lineEnd = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

// "LINE:COLUMN-END" of every error, in the order found.
Lines ErrorPlaces(const Analysis& analysis) {
  Lines places;
  // Findings of other severities are skipped, so a test that expects no places may still let the
  // analysis give hints. The order is left as found, since the tests check it as well.
  for (const Finding& finding : analysis.findings)
    if (finding.severity == Severity::Error)
      places.push_back(std::to_string(finding.span.line) + ":" +
                       std::to_string(finding.span.column) + "-" +
                       std::to_string(finding.span.endColumn));
  return places;
}

// One source and the places its errors must have. `what` names the case when a comparison fails.
struct PlacesCase {
  const char* what;
  Lines source;
  Lines places;
};

// Whole lists are compared, so an error too many, one missing or one out of order fails alike.
TEST(Analyse, EveryErrorOnceInFileOrderWithItsColumns) {
  const PlacesCase cases[] = {
      {"a mistake of each pass, the last pass's first",
       {"start: LOAD s0, 01", "JUMP nowhere", "start: RETURN", "lod s1, 02"},
       {"2:6-13", "3:1-6", "4:1-4"}},
      {"two in one statement, in the order they are checked", {"LOAD x, y"}, {"1:6-7", "1:9-10"}},
      {"a TAB is one column", {"\tJUMP\tnowhere"}, {"1:7-14"}},
      {"a UTF-8 character is one column", {"a\xC3\xA9_b: LOAD sx, 01"}, {"1:1-5", "1:12-14"}},
      {"indented, with a comment holding a colon and a comma",
       {"   ADD s0, 1G ; a: b, c"},
       {"1:12-14"}},
      {"a lone label and blank lines keep the line count",
       {"", "here:", "", "  STORE s0, 40"},
       {"4:13-15"}},
      {"uses of a refused name, or of one two edits from it, follow from its refusal",
       {"bad-name: LOAD s0, 01", "JUMP bad-name", "JUMP bad_name", "CONSTANT max, 1FF",
        "LOAD s1, max", "NAMEREG s2, s3", "ADD s3, 01", "JUMP elsewhere"},
       {"1:1-9", "4:15-18", "6:13-15", "8:6-15"}},
      {"a refused name hides only names as near as its length makes a slip likely",
       {"CONSTANT k1, 1FF", "LOAD s0, k2", "LOAD s1, zz", "LOAD s2, k1", "CONSTANT cnt, 100",
        "ADD s3, cn", "ADD s3, cxx"},
       {"1:14-17", "2:10-12", "3:10-12", "5:15-18", "7:9-12"}},
      {"a register renamed twice: its first new name is no register",
       {"NAMEREG s0, a", "NAMEREG a, b", "LOAD a, 01", "LOAD b, 01"},
       {"3:6-7"}},
      {"a full memory is said once",
       [] {
         Lines lines(1024, "LOAD s0, 01");
         lines.insert(lines.end(), {"RETURN", "CONSTANT late, 01", "RETURN"});
         return lines;
       }(),
       {"1025:1-7"}},
  };
  for (const PlacesCase& c : cases) {
    EXPECT_EQ(ErrorPlaces(Analyse(Joined(c.source))), c.places) << c.what;
    // CR LF and CR end lines as LF does.
    EXPECT_EQ(ErrorPlaces(Analyse(Joined(c.source, "\r\n"))), c.places) << c.what;
    EXPECT_EQ(ErrorPlaces(Analyse(Joined(c.source, "\r"))), c.places) << c.what;
  }
}

TEST(Analyse, TheMessagesAreThoseOfThePlainDiagnosticLines) {
  const Analysis analysis = Analyse(Joined({"start: LOAD s0, 01", "start: RETURN"}));
  // Asserted, not expected, because the next line reads the first finding.
  ASSERT_EQ(analysis.findings.size(), 1U);
  EXPECT_EQ(analysis.findings[0].message, "label 'start' is already defined on line 1");
}

TEST(Analyse, AProgramWithoutMistakesHasNoErrors) {
  const std::string demo =
      test_support::ReadFile(test_support::SourceRoot() / "examples" / "demo.zas");
  EXPECT_EQ(ErrorPlaces(Analyse(demo)), Lines{});
  // An empty source is no mistake here, although ReformatSource has no result for it.
  EXPECT_EQ(ErrorPlaces(Analyse("")), Lines{});
  // The "lod" after the end-of-file mark would be an unknown instruction if it were read.
  EXPECT_EQ(ErrorPlaces(Analyse("\xEF\xBB\xBF; a byte-order mark first\n\x1Alod")), Lines{})
      << "the end-of-file mark ends the source";
}

// The first member of the span stays empty, as ExpectSpan does not compare it.
SourceSpan At(long line, long column, long endColumn) { return {"", line, column, endColumn}; }

void ExpectSpan(const SourceSpan& span, const SourceSpan& expected, const std::string& what) {
  EXPECT_EQ(span.line, expected.line) << what;
  EXPECT_EQ(span.column, expected.column) << what;
  EXPECT_EQ(span.endColumn, expected.endColumn) << what;
}

// Each of the six lines is a statement, directives included, so an index into the list is the line
// number less one.
TEST(Analyse, StatementsWithTheirOperandsValuesAddressesAndWords) {
  const Analysis analysis =
      Analyse(Joined({"CONSTANT max, 3F", "NAMEREG s1, count", "start: LOAD count, max",
                      "JUMP NZ, start", "ADDRESS 010", "done: RETURN"}));
  ASSERT_EQ(analysis.statements.size(), 6U);
  const StatementFacts& load = analysis.statements[2];
  EXPECT_EQ(load.line, 3);
  EXPECT_EQ(load.label, "start");
  ExpectSpan(load.labelSpan, At(3, 1, 6), "label");
  EXPECT_EQ(load.mnemonic, "LOAD");
  ExpectSpan(load.mnemonicSpan, At(3, 8, 12), "mnemonic");
  ASSERT_EQ(load.operands.size(), 2U);
  EXPECT_EQ(load.operands[0].text, "count");
  // The text stays as written, while the value is what the name stands for: "count" was given to
  // s1, and "max" below has the value 3F.
  EXPECT_EQ(load.operands[0].value, "s1");
  ExpectSpan(load.operands[0].span, At(3, 13, 18), "first operand");
  EXPECT_EQ(load.operands[1].text, "max");
  EXPECT_EQ(load.operands[1].value, "3F");
  ExpectSpan(load.operands[1].span, At(3, 20, 23), "second operand");
  EXPECT_EQ(load.address, 0U);
  EXPECT_EQ(load.word, 0x0013FU);  // LOAD sX, kk with X = 1

  const StatementFacts& jump = analysis.statements[3];
  EXPECT_EQ(jump.operands[0].value, "") << "a flag condition is a keyword";
  // The value of a label is its address in three digits; "start" is the first instruction, at 000.
  EXPECT_EQ(jump.operands[1].value, "000");
  EXPECT_EQ(jump.address, 1U);
  EXPECT_EQ(jump.word, 0x35400U);  // conditional JUMP, NZ, to 000

  EXPECT_FALSE(analysis.statements[4].address) << "ADDRESS takes no word";
  // ADDRESS 010 moves the place of the next instruction: RETURN stands at 010, not at 002 after
  // the JUMP.
  EXPECT_EQ(analysis.statements[5].address, 0x010U);
  EXPECT_EQ(analysis.statements[5].word, 0x2A000U);
  EXPECT_FALSE(analysis.statements[0].word) << "CONSTANT takes no word";
}

// An operand list makes and ends its operands itself: each copy, move and assignment
// must leave every operand once, with texts too long to live inside a string (the
// sanitizer build sees one ended twice or never).
TEST(OperandList, CopiesMovesAndAssignmentsKeepEachOperandOnce) {
  const std::string first(40, 'a');
  const std::string second(40, 'b');
  // emplace_back gives back the new operand, so its text is set in place, without a temporary
  // operand to copy or move.
  const auto listOf = [](const Lines& texts) {
    OperandList list;
    for (const std::string& text : texts) list.emplace_back().text = text;
    return list;
  };
  const auto textsOf = [](const OperandList& list) {
    Lines texts;
    for (const OperandFacts& operand : list) texts.push_back(operand.text);
    return texts;
  };
  // No operand, one and two, the most a list takes.
  const std::vector<Lines> lists = {{}, {first}, {first, second}};
  for (const Lines& from : lists) {
    const OperandList source = listOf(from);
    // The move below takes from this copy, so `source` stays whole for the assignments in the
    // inner loop.
    OperandList copied(source);
    EXPECT_EQ(textsOf(copied), from);
    const OperandList moved(std::move(copied));
    EXPECT_EQ(textsOf(moved), from);
    // Each length is assigned over each length. One operand over two must end the second, two over
    // none must make both, and equal lengths must replace the old texts.
    for (const Lines& over : lists) {
      OperandList assigned = listOf(over);
      assigned = source;
      EXPECT_EQ(textsOf(assigned), from) << over.size() << " operands copied over";
      OperandList moveAssigned = listOf(over);
      // A fresh temporary on the right makes this an assignment from an rvalue, where the one
      // above must copy from a const list.
      moveAssigned = listOf(from);
      EXPECT_EQ(textsOf(moveAssigned), from) << over.size() << " operands moved over";
    }
  }
  OperandList full = listOf({first, second});
  // A third operand is refused by an exception, through either way of adding one. The comparison
  // after them shows that the two held before are still there.
  EXPECT_THROW(full.emplace_back(), std::length_error);
  EXPECT_THROW(full.push_back(OperandFacts{}), std::length_error);
  EXPECT_EQ(textsOf(full), (Lines{first, second})) << "a refused third changes nothing";
}

TEST(Analyse, SymbolsWithTheirDefinitionValueAndUses) {
  const Analysis analysis =
      Analyse(Joined({"CONSTANT max, 3F", "NAMEREG s1, count", "start: LOAD count, max",
                      "JUMP NZ, start", "COMPARE count, 01", "done: JUMP start"}));
  struct Expected {
    SymbolKind kind;
    std::string name;
    SourceSpan definition;
    std::string value;
    std::vector<SourceSpan> uses;
  };
  // The symbols come in the order of their definitions, whatever their kind. The definition is not
  // among the uses, so "done" has none. Its value is 003, because CONSTANT and NAMEREG take no
  // word and LOAD, JUMP and COMPARE stand at 000 to 002.
  const Expected expected[] = {
      {SymbolKind::Constant, "max", At(1, 10, 13), "3F", {At(3, 20, 23)}},
      {SymbolKind::RegisterName, "count", At(2, 13, 18), "s1", {At(3, 13, 18), At(5, 9, 14)}},
      {SymbolKind::Label, "start", At(3, 1, 6), "000", {At(4, 10, 15), At(6, 12, 17)}},
      {SymbolKind::Label, "done", At(6, 1, 5), "003", {}},
  };
  // The sizes must agree before the loop, which indexes both lists with one counter.
  ASSERT_EQ(analysis.symbols.size(), std::size(expected));
  for (std::size_t index = 0; index < std::size(expected); ++index) {
    const Symbol& symbol = analysis.symbols[index];
    const Expected& want = expected[index];
    EXPECT_EQ(symbol.kind, want.kind) << want.name;
    EXPECT_EQ(symbol.name, want.name);
    ExpectSpan(symbol.definition, want.definition, want.name);
    EXPECT_EQ(symbol.value, want.value) << want.name;
    ASSERT_EQ(symbol.uses.size(), want.uses.size()) << want.name;
    for (std::size_t use = 0; use < want.uses.size(); ++use)
      ExpectSpan(symbol.uses[use], want.uses[use], want.name + " use");
  }
}

// Each renamed register's uses, whatever the lengths of the names beside it.
TEST(Analyse, UsesOfRenamedRegistersOfEveryLength) {
  const Analysis analysis =
      Analyse(Joined({"NAMEREG s1, io", "NAMEREG s2, count", "INPUT count, (io)", "LOAD count, io",
                      "ADD s3, 01", "FETCH io, (count)"}));
  const struct {
    std::string name;
    std::vector<SourceSpan> uses;
  } expected[] = {
      {"io", {At(3, 14, 18), At(4, 13, 15), At(6, 7, 9)}},
      {"count", {At(3, 7, 12), At(4, 6, 11), At(6, 11, 18)}},
  };
  ASSERT_EQ(analysis.symbols.size(), std::size(expected));
  for (std::size_t index = 0; index < std::size(expected); ++index) {
    const Symbol& symbol = analysis.symbols[index];
    EXPECT_EQ(symbol.name, expected[index].name);
    ASSERT_EQ(symbol.uses.size(), expected[index].uses.size()) << symbol.name;
    for (std::size_t use = 0; use < symbol.uses.size(); ++use)
      ExpectSpan(symbol.uses[use], expected[index].uses[use], symbol.name + " use");
  }
}

// The reformatted sources of the golden cases, whose expected files were worked out
// from the formatting rules, come out of memory line for line.
TEST(ReformatSource, TheLinesPass5Writes) {
  const auto cases = test_support::SourceRoot() / "tests" / "cases" / "zentar";
  for (const char* name : {"pass56-reformat-example/%/prog", "pass56-no-labels-directives/%/nolab",
                           "pass56-log-example/%/demo"}) {
    // The % stands for the directory that differs between the two files: "x/%/prog" is read from
    // x/in-crlf/prog.zas and compared with x/expected/files-crlf/prog.fmt.
    std::string path = name;
    const auto at = path.find('%');
    const std::string source = test_support::WithCrLf(test_support::ReadFile(
        cases / (path.substr(0, at) + "in-crlf" + path.substr(at + 1) + ".zas")));
    const std::string expected = test_support::ReadFile(
        cases / (path.substr(0, at) + "expected/files-crlf" + path.substr(at + 1) + ".fmt"));
    // The source goes in with CR LF ends, but the lines come out without any, so they are joined
    // with LF for the comparison.
    const auto lines = ReformatSource(source);
    ASSERT_TRUE(lines.has_value()) << name;
    EXPECT_EQ(Joined(*lines), expected) << name;
  }
  // No value is returned, rather than an empty list, both for a source with errors and for one
  // with nothing to format.
  EXPECT_FALSE(ReformatSource("lod s0, 01\n").has_value()) << "a source with errors";
  EXPECT_FALSE(ReformatSource("").has_value()) << "a source without statements";
}

// The passes and the analysis agree: a run that succeeds has no error in the analysis,
// and the error a failed run prints stands on a line where the analysis has one.
class AnalysisAgreesWithThePasses : public test_support::WorkingDirectoryTest {
 protected:
  // The templates must lie beside prog.zas before the assembler is run there.
  void SetUp() override {
    WorkingDirectoryTest::SetUp();
    for (const char* name : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
      std::filesystem::copy_file(test_support::SourceRoot() / "examples" / name, dir_ / name);
  }

  // Returns what is wrong, or nothing.
  std::string Disagreement(const std::string& source) {
    // The assembler reads the source from a file and the analysis gets the same text from memory,
    // so a difference comes from how the two judge it. The console is captured to keep the
    // messages of hundreds of runs out of the test's output.
    test_support::WriteFile(dir_ / "prog.zas", source);
    FirstSourceError first;
    // Not zero at the start, so that only the assembler's own result can count as success.
    int status = -1;
    test_support::CaptureConsole([&] { status = RunAssembler("prog", &first); });
    bool anyError = false;
    bool onTheLine = false;
    for (const Finding& finding : Analyse(source).findings) {
      if (finding.severity != Severity::Error) continue;
      anyError = true;
      // The run gives only its first error while the analysis lists many, so one error on that
      // line is enough, in any column and with any message.
      onTheLine = onTheLine || finding.span.line == first.line;
    }
    if (status == 0 && anyError) return "the run succeeded but the analysis has errors";
    // A failure that names no source line has nothing to be compared with and passes.
    if (first.line > 0 && !onTheLine)
      return "no error on line " + std::to_string(first.line) + ": " + first.message;
    return {};
  }
};

// Lines good and bad of every kind the passes check.
const char* const kVocabulary[] = {"start: LOAD s0, 01",
                                   "LOAD s1, max",
                                   "loop: SUB s0, 01",
                                   "JUMP NZ, loop",
                                   "JUMP start",
                                   "CALL sub",
                                   "sub: RETURN",
                                   "CONSTANT max, 3F",
                                   "CONSTANT max, 40",
                                   "NAMEREG s2, count",
                                   "ADD count, 01",
                                   "ADD s2, 01",
                                   "STORE s0, max",
                                   "FETCH s0, (s1)",
                                   "INPUT s0, 100",
                                   "OUTPUT s0, (count)",
                                   "ADDRESS 3FE",
                                   "ADDRESS 010",
                                   "INST 3FFFF",
                                   "INST 4FFFF",
                                   "RETURNI ENABLE",
                                   "ENABLE INTERRUPT",
                                   "ENABLE",
                                   "SL0 sx",
                                   "bad-label: RR s0",
                                   "lod s0, 01",
                                   "JUMP nowhere",
                                   "start: RETURN",
                                   "loop:",
                                   "; a comment",
                                   "",
                                   "\tTEST s0, 0a  ; tab",
                                   "COMPARE s0 01",
                                   "NAMEREG s0, s1",
                                   "JUMP Z",
                                   "RETURN C, 1",
                                   "CONSTANT 3F, 01"};

TEST_F(AnalysisAgreesWithThePasses, OnGeneratedSources) {
  std::mt19937 random(20);  // the same sources on every run
  // Both ends of the range can be drawn, hence the less one.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kVocabulary) - 1);
  std::uniform_int_distribution<int> length(1, 14);
  int disagreements = 0;
  // Stops after five disagreements, as one fault would otherwise fill the output with hundreds of
  // similar sources.
  for (int round = 0; round < 300 && disagreements < 5; ++round) {
    Lines source;
    // A source has 1 to 14 lines, and the same line may be drawn twice, which brings in repeated
    // labels and constants.
    for (int line = length(random); line > 0; --line) source.push_back(kVocabulary[pick(random)]);
    // Even rounds end lines with LF and odd ones with CR LF. The failure message below shows the
    // source with LF in both cases.
    const std::string problem = Disagreement(Joined(source, round % 2 == 0 ? "\n" : "\r\n"));
    if (problem.empty()) continue;
    ++disagreements;
    ADD_FAILURE() << problem << " in:\n" << Joined(source);
  }
}

TEST_F(AnalysisAgreesWithThePasses, OnTheGoldenCaseSources) {
  namespace fs = std::filesystem;
  int sources = 0;
  for (const auto& entry : fs::recursive_directory_iterator(test_support::SourceRoot() / "tests" /
                                                            "cases" / "zentar")) {
    if (entry.path().extension() != ".zas") continue;
    std::string source = test_support::ReadFile(entry.path());
    // Sources kept in an in-crlf directory are meant to be read with CR LF ends, so they get them
    // here before use.
    if (entry.path().parent_path().filename() == "in-crlf") source = test_support::WithCrLf(source);
    ++sources;
    EXPECT_EQ(Disagreement(source), "") << entry.path();
  }
  // Without this the test would pass without comparing anything if the directory held no .zas
  // file.
  EXPECT_GT(sources, 0);
}

}  // namespace

}  // namespace zentar::assembler
