/*
 * Runs PASS 4 on small hand-written statements and compares the console text, the records left
 * over and the work file pass4.dat with what is expected. The helpers at the top write out the
 * error messages in full, so a changed word in the assembler's own builders shows up as a failure.
 * The fixture supplies constants and labels in place of the earlier passes, and RunOn runs the
 * pass and leaves the resulting records for inspection. Register names change as a run goes on, so
 * the table-driven tests reset the state before a case.
 */
#include "assembler/pass4.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assembler/pass5.h"
#include "assembler/state.h"
#include "assembler/work_files_fixture.h"
#include "assembler/workfiles.h"
#include "common/failure.h"
#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The empty lines are part of the expected text: the pass prints one before and one after its
// title.
const Lines kTitle = {"", "PASS 4 - Resolving Operands", ""};

// `head` is a copy of its own, so constants such as kTitle can be extended without changing for
// the next test.
Lines Join(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The messages below are written out from the error blocks, line by line.
const Lines kRegisterAdvice = {"        Default register names are in the range 's0' to 'sF'.",
                               "        Note that NAMEREG directive replaces the default name,",
                               "        so check that user defined register names are consistant."};

Lines InvalidRegister(const std::string& operand) {
  return Join(Join({"", "ERROR - Invalid register name: " + operand}, kRegisterAdvice),
              {"        User defined register names are case sensitive."});
}

Lines InvalidSecondOperand(const std::string& operand) {
  return Join(Join({"", "ERROR - Invalid second operand: " + operand,
                    "        It does not match a valid register name, constant label",
                    "        or specify an absolute constant value."},
                   kRegisterAdvice),
              {"        Constant labels are defined using the CONSTANT directive.",
               "        Absolute values must be specified as 2-digits hexadecimal",
               "        in the range '00' to 'FF'.",
               "        All user defined labels and names are case sensitive."});
}

// Takes the operand with its brackets and inner spaces, such as "( sG )", because the pass quotes
// it as typed and not the trimmed name.
Lines InvalidBracketedRegister(const std::string& operand) {
  return Join(Join({"", "ERROR - Invalid register name in second operand: " + operand,
                    "        This does not match a valid register name."},
                   kRegisterAdvice),
              {"        User defined register names are case sensitive.",
               "        A constant value should not be enclosed in brackets."});
}

const Lines kAddressClosing = {
    "        Constant labels are defined using the CONSTANT directive and",
    "        labels are case sensitive.",
    "        The second operand may also be a valid register name when",
    "        enclosed in brackets. Default register names are in the",
    "        range '(s0)' to '(sF)'. Note that NAMEREG directive replaces",
    "        the default name and user register names are case sensitive."};

Lines InvalidPortAddress(const std::string& operand) {
  return Join({"", "ERROR - Invalid port address: " + operand,
               "        This does not match a valid constant label or absolute port address.",
               "        An absolute port address must be specified as 2-digits hexadecimal",
               "        in the range '00' to 'FF'."},
              kAddressClosing);
}

// The limit '3F' is written out here while the pass builds it from a range constant, so a change
// of that constant fails the test.
Lines InvalidStorageAddress(const std::string& operand) {
  return Join({"", "ERROR - Invalid memory storage address: " + operand,
               "        This does not match a valid constant label or absolute store address.",
               "        An absolute store address must be specified as 2-digits hexadecimal",
               "        in the range '00' to '3F'."},
              kAddressClosing);
}

// Takes the value, not the operand: a constant "limit" with 40 is reported as '40'.
Lines StoreAddressNotValid(const std::string& value) {
  return {"", "ERROR - Store address value '" + value + "' is not valid.",
          "        A memory store address should be in the range 00 to 3F."};
}

// Unlike the other advice, this begins with an empty line of its own, which comes between the
// address error and the advice.
const Lines kJumpTargetAdvice = {
    "", "        Provide a correct absolute address in range 000 to 3FF or",
    "        a matching line label. Note that labels are case sensitive."};

// A target that is no label and does not have three characters ends here, so an unknown label such
// as "nowhere" is reported as a bad address.
Lines AddressNot3Digits(const std::string& operand) {
  return Join({"", "ERROR - Address is not 3-digits: " + operand}, kJumpTargetAdvice);
}

Lines AddressNotValid(const std::string& operand) {
  return Join(
      {"", "ERROR - Address is not valid: " + operand,
       "        An address should be 3 hexadecimal digits in the", "        range 000 to 3FF."},
      kJumpTargetAdvice);
}

Lines DuplicateRegisterName(const std::string& name) {
  return {"", "ERROR - Duplicate register name: " + name,
          "        Name provided already matches an existing name for a register."};
}

Lines RegisterNameClash(const std::string& name) {
  return {"", "ERROR - New register name is identical to constant label: " + name,
          "        Note that CONSTANT directive providing identical name",
          "        may be located anywhere in the ZAS file."};
}

Lines InstLength(const std::string& operand) {
  return {"", "ERROR - Operand for an INST directive must be a 5-digit hexadecimal value in",
          "        the range 00000 to 3FFFF. Please correct : " + operand};
}

// The operand has to be given in upper case, since the pass changes it before it builds this
// block.
Lines InstDigits(const std::string& operand) {
  return {"", "ERROR - Specified operand for INST directive is not hexadecimal in",
          "        the range 00000 to 3FFFF. Please correct : " + operand};
}

// Runs PASS 4 in a fresh working directory on hand-written statements, with the
// tables that PASS 2 and PASS 3 would have filled.
class Pass4Test : public WorkFilesPassTest {
 protected:
  void SetUp() override {
    WorkFilesPassTest::SetUp();
    ResetState();
  }
  // A fresh state as PASS 3 leaves it, for each case of a table.
  void ResetState() {
    // Assigning a new state undoes renames and errorsFound from the case before, either of which
    // would spoil the next one.
    state_ = AssemblerState();
    ResetNames();
    // The values sit around the store limit: 3F is the highest store address, 40 the first one too
    // high, and 7F suits a port only.
    state_.constantTable = {{"limit", "40"}, {"port", "7F"}, {"low", "3F"}};
    // "abc" could be read as a number; its address 2B0 shows whether the label was found first.
    state_.labelTable = {{"loop", "01A"}, {"start", "000"}, {"abc", "2B0"}};
  }

  // Returns the console output; the statements handed on, which are those written to
  // pass4.dat, are in records_.
  std::string RunOn(const std::vector<FieldRecord>& statements) {
    statements_ = statements;
    const std::string output = test_support::CaptureConsole([&] { RunPass4(state_, statements_); });
    records_ = statements_;
    return output;
  }

  std::vector<FieldRecord> records_;
};

// Shows the split between the two outputs: the console has the operands as typed, "S0, 0a", and
// the file has them settled, "s0" and "0A". A statement with only a comment keeps its place, with
// empty fields.
TEST_F(Pass4Test, WritesEightFieldRecordsAndPrintsEachStatement) {
  const std::string output = RunOn({
      Statement("01A", "loop", "LOAD", "S0", "0a", ";count"),
      Statement("01B", "", "", "", "", "; only a comment"),
      Statement("01B", "", "JUMP", "NZ", "loop"),
  });
  // The first line shows how the label gains a colon and the comment follows the operands without
  // a space.
  EXPECT_EQ(output,
            test_support::CrLfLines(Join(kTitle, {"01A loop: LOAD S0, 0a;count",
                                                  "01B ; only a comment", "01B JUMP NZ, loop"})));
  EXPECT_FALSE(state_.errorsFound);
  // The whole file is compared, so the order of the fields and the padding of their names count.
  // `JUMP NZ, loop` has the target in the second operand: "loop" stays as the name and 01A is its
  // value.
  EXPECT_EQ(test_support::ReadFile("pass4.dat"),
            test_support::WithCrLf("    ADDRESS-01A\n"
                                   "      LABEL-loop\n"
                                   "INSTRUCTION-LOAD\n"
                                   "   OPERAND1-s0\n"
                                   "  OP1 VALUE-s0\n"
                                   "   OPERAND2-0A\n"
                                   "  OP2 VALUE-0A\n"
                                   "    COMMENT-;count\n"
                                   "    ADDRESS-01B\n"
                                   "      LABEL-\n"
                                   "INSTRUCTION-\n"
                                   "   OPERAND1-\n"
                                   "  OP1 VALUE-\n"
                                   "   OPERAND2-\n"
                                   "  OP2 VALUE-\n"
                                   "    COMMENT-; only a comment\n"
                                   "    ADDRESS-01B\n"
                                   "      LABEL-\n"
                                   "INSTRUCTION-JUMP\n"
                                   "   OPERAND1-NZ\n"
                                   "  OP1 VALUE-NZ\n"
                                   "   OPERAND2-loop\n"
                                   "  OP2 VALUE-01A\n"
                                   "    COMMENT-\n"));
}

// Covers inputs that succeed. Each row gives the typed operands and then both operands and values
// as they should be afterwards, so a name kept in the operand is told apart from a number put in
// the value: "limit" must stay and give 40.
TEST_F(Pass4Test, ResolvesEachInstructionKindAndOperandForm) {
  const struct {
    std::string instruction, operand1, operand2;
    std::string operand1After, op1Value, operand2After, op2Value;
  } cases[] = {
      // jumps and calls: labels first, then absolute addresses
      {"JUMP", "loop", "", "loop", "01A", "", ""},
      {"CALL", "start", "", "start", "000", "", ""},
      {"JUMP", "3ff", "", "3FF", "3FF", "", ""},
      {"JUMP", "abc", "", "abc", "2B0", "", ""},  // a label that looks hexadecimal
      {"JUMP", "NZ", "loop", "NZ", "NZ", "loop", "01A"},
      {"CALL", "C", "1ab", "C", "C", "1AB", "1AB"},
      // shifts and rotates
      {"SR0", "sc", "", "sC", "sC", "", ""},
      {"RL", "S7", "", "s7", "s7", "", ""},
      {"SLA", "sF", "", "sF", "sF", "", ""},
      // register and register, constant label or value
      {"LOAD", "S0", "0a", "s0", "s0", "0A", "0A"},
      {"ADD", "sa", "sb", "sA", "sA", "sB", "sB"},
      {"COMPARE", "SF", "sf", "sF", "sF", "sF", "sF"},
      {"LOAD", "s1", "limit", "s1", "s1", "limit", "40"},
      {"SUBCY", "s2", "port", "s2", "s2", "port", "7F"},
      {"XOR", "s3", "ff", "s3", "s3", "FF", "FF"},
      // ports and store addresses
      {"INPUT", "s0", "( S1 )", "s0", "s0", "(s1)", "(s1)"},
      {"OUTPUT", "s0", "FF", "s0", "s0", "FF", "FF"},
      {"OUTPUT", "s4", "port", "s4", "s4", "port", "7F"},
      {"STORE", "s3", "(sa)", "s3", "s3", "(sA)", "(sA)"},
      {"FETCH", "s3", "3f", "s3", "s3", "3F", "3F"},
      {"FETCH", "s3", "low", "s3", "s3", "low", "3F"},
      {"STORE", "s3", "00", "s3", "s3", "00", "00"},
      // directives
      {"INST", "3ffff", "", "3FFFF", "3FFFF", "", ""},
      {"INST", "00000", "", "00000", "00000", "", ""},
      {"ADDRESS", "010", "", "010", "010", "", ""},
      {"CONSTANT", "limit", "40", "limit", "limit", "40", "40"},
      {"ENABLE", "INTERRUPT", "", "INTERRUPT", "INTERRUPT", "", ""},
      {"RETURNI", "DISABLE", "", "DISABLE", "DISABLE", "", ""},
      {"RETURN", "NZ", "", "NZ", "NZ", "", ""},
      {"RETURN", "", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.instruction + " " + c.operand1 + ", " + c.operand2);
    ResetState();
    // One statement per run, because the pass stops at an error and would hide the rows after it.
    RunOn({Statement("005", "", c.instruction, c.operand1, c.operand2)});
    EXPECT_FALSE(state_.errorsFound);
    ASSERT_EQ(records_.size(), 1u);
    const FieldRecord& out = records_[0];
    EXPECT_EQ(out.address, "005");
    EXPECT_EQ(out.instruction, c.instruction);
    EXPECT_EQ(out.operand1, c.operand1After);
    EXPECT_EQ(out.op1Value, c.op1Value);
    EXPECT_EQ(out.operand2, c.operand2After);
    EXPECT_EQ(out.op2Value, c.op2Value);
  }
}

// Each row gives one faulty statement and the exact blocks it must print. Brackets decide some of
// them: LOAD refuses "(s1)" while INPUT refuses the bare "s1". Where both operands are unreadable,
// two blocks are expected in operand order. The store limit is left unchecked after a bad
// register, so `FETCH x, 40` prints one block.
TEST_F(Pass4Test, ReportsEachErrorBlockInOrder) {
  const struct {
    std::string instruction, operand1, operand2;
    Lines messages;
  } cases[] = {
      {"JUMP", "Loop", "", AddressNot3Digits("Loop")},  // labels are case-sensitive
      {"CALL", "400", "", AddressNotValid("400")},
      {"JUMP", "Z", "nowhere", AddressNot3Digits("nowhere")},
      {"SR1", "s10", "", InvalidRegister("s10")},
      {"LOAD", "s0", "(s1)", InvalidSecondOperand("(s1)")},
      {"ADD", "s0", "100", InvalidSecondOperand("100")},
      {"INPUT", "s0", "s1", InvalidPortAddress("s1")},
      {"OUTPUT", "s0", "( sG )", InvalidBracketedRegister("( sG )")},
      {"INPUT", "s0", "()", InvalidBracketedRegister("()")},
      {"STORE", "s0", "wrong", InvalidStorageAddress("wrong")},
      {"FETCH", "s0", "40", StoreAddressNotValid("40")},
      {"FETCH", "s0", "limit", StoreAddressNotValid("40")},  // names the value, not the label
      {"INST", "1234", "", InstLength("1234")},
      {"INST", "3ffff0", "", InstLength("3ffff0")},
      {"INST", "40000", "", InstDigits("40000")},
      {"INST", "3fffg", "", InstDigits("3FFFG")},  // named in upper case
      {"NAMEREG", "x", "counter", InvalidRegister("x")},
      {"NAMEREG", "s3", "limit", RegisterNameClash("limit")},
      // two errors in one statement: the first operand comes first
      {"LOAD", "x", "y", Join(InvalidRegister("x"), InvalidSecondOperand("y"))},
      {"INPUT", "x", "y", Join(InvalidRegister("x"), InvalidPortAddress("y"))},
      {"FETCH", "x", "(y)", Join(InvalidRegister("x"), InvalidBracketedRegister("(y)"))},
      {"STORE", "x", "zz", Join(InvalidRegister("x"), InvalidStorageAddress("zz"))},
      // the store range is checked only when nothing else went wrong
      {"FETCH", "x", "40", InvalidRegister("x")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.instruction + " " + c.operand1 + ", " + c.operand2);
    ResetState();
    const FieldRecord statement = Statement("00C", "here", c.instruction, c.operand1, c.operand2);
    // The RETURN behind the faulty statement must leave no trace, neither on the console nor in
    // the records.
    const std::string output = RunOn({statement, Statement("00D", "", "RETURN")});
    EXPECT_TRUE(state_.errorsFound);
    // Made from the typed operands, because the pass prints a statement before it resolves it.
    const std::string line = "00C " + DisplayLine(statement.label, statement.instruction,
                                                  statement.operand1, statement.operand2, "");
    EXPECT_EQ(output, test_support::CrLfLines(Join(Join(kTitle, {line}), c.messages)));
    // The statement with the error is written; the pass stops after it.
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_EQ(records_[0].label, "here");
  }
}

// The third statement is wrong too, and its error must not appear: reporting ends with the first
// statement at fault.
TEST_F(Pass4Test, StopsAfterTheFirstStatementWithAnError) {
  const std::string output = RunOn({
      Statement("000", "", "LOAD", "s0", "00"),
      Statement("001", "", "ADD", "s0", "nothing"),
      Statement("002", "", "ADD", "s0", "alsowrong"),
  });
  EXPECT_EQ(output,
            test_support::CrLfLines(Join(Join(kTitle, {"000 LOAD s0, 00", "001 ADD s0, nothing"}),
                                         InvalidSecondOperand("nothing"))));
  // The first record is resolved, the second is kept with its operand as typed, and the third is
  // cut off.
  ASSERT_EQ(records_.size(), 2u);
  EXPECT_EQ(records_[0].op2Value, "00");
  EXPECT_EQ(records_[1].operand2, "nothing");
}

// The register table carries over from line to line here, so the order matters. Register 5 becomes
// "counter", then "total", and its value stays "s5" throughout. `LOAD XY, xy` finds register 2 in
// both operands and rewrites them to "xY". "Total" is accepted beside "total", which shows that
// the check for duplicates minds the letter case.
TEST_F(Pass4Test, NameregRenamesInSourceOrder) {
  RunOn({
      Statement("000", "", "NAMEREG", "S5", "counter"),
      Statement("000", "", "ADD", "counter", "01"),
      Statement("001", "", "INPUT", "s0", "( counter )"),
      Statement("002", "", "LOAD", "sF", "counter"),
      Statement("003", "", "NAMEREG", "counter", "total"),  // renamed again by its current name
      Statement("003", "", "SL0", "total"), Statement("004", "", "NAMEREG", "s2", "xY"),
      Statement("004", "", "LOAD", "XY", "xy"),        // two characters: retried as "xY"
      Statement("005", "", "NAMEREG", "s1", "Total"),  // differs from "total" in case only
  });
  EXPECT_FALSE(state_.errorsFound);
  // Stops the test here when the count is off, since the loop below uses the same index on
  // records_ and on `expected`.
  ASSERT_EQ(records_.size(), 9u);
  const struct {
    std::string operand1, op1Value, operand2, op2Value;
  } expected[] = {
      {"s5", "s5", "counter", "counter"},
      {"counter", "s5", "01", "01"},
      {"s0", "s0", "(counter)", "(s5)"},
      {"sF", "sF", "counter", "s5"},
      {"counter", "s5", "total", "total"},
      {"total", "s5", "", ""},
      {"s2", "s2", "xY", "xY"},
      {"xY", "s2", "xY", "s2"},
      {"s1", "s1", "Total", "Total"},
  };
  // A NAMEREG has its new name as its own value, while a later use of that name has the fixed
  // register name: row 0 gives "counter", row 1 gives "s5".
  for (std::size_t index = 0; index < records_.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(records_[index].operand1, expected[index].operand1);
    EXPECT_EQ(records_[index].op1Value, expected[index].op1Value);
    EXPECT_EQ(records_[index].operand2, expected[index].operand2);
    EXPECT_EQ(records_[index].op2Value, expected[index].op2Value);
  }
  // Register 5 was renamed twice, and only the last name may remain.
  EXPECT_EQ(state_.registerNameTable[5], "total");
  EXPECT_EQ(state_.registerNameTable[2], "xY");
  EXPECT_EQ(state_.registerNameTable[1], "Total");
  EXPECT_EQ(state_.registerNameTable[0], "s0");
}

// Follows names that do not hold at the point where they are used: an old name after a rename, a
// new name before it, or one already taken. A rename replaces the name in the table and adds no
// second one, so after `NAMEREG s5, counter` both "s5" and "S5" find nothing.
TEST_F(Pass4Test, NameregRefusals) {
  const FieldRecord renameS5 = Statement("000", "", "NAMEREG", "s5", "counter");
  const std::string renameS5Line = "000 NAMEREG s5, counter";
  const struct {
    const char* what;
    std::vector<FieldRecord> statements;
    Lines console;  // after the title: the statement lines up to the failing one, the messages
  } cases[] = {
      {"the old name after the rename",
       {renameS5, Statement("000", "", "ADD", "s5", "01")},
       Join({renameS5Line, "000 ADD s5, 01"}, InvalidRegister("s5"))},
      {"the old name in another case",
       {renameS5, Statement("000", "", "ADD", "S5", "01")},
       Join({renameS5Line, "000 ADD S5, 01"}, InvalidRegister("S5"))},
      {"the old name as a second operand",
       {renameS5, Statement("000", "", "LOAD", "s0", "s5")},
       Join({renameS5Line, "000 LOAD s0, s5"}, InvalidSecondOperand("s5"))},
      {"the old name in brackets",
       {renameS5, Statement("000", "", "OUTPUT", "s0", "(s5)")},
       Join({renameS5Line, "000 OUTPUT s0, (s5)"}, InvalidBracketedRegister("(s5)"))},
      {"the new name before the rename",
       {Statement("000", "", "ADD", "counter", "01"), renameS5},
       Join({"000 ADD counter, 01"}, InvalidRegister("counter"))},
      {"a name already given to another register",
       {Statement("000", "", "NAMEREG", "s0", "counter"),
        Statement("000", "", "NAMEREG", "s1", "counter")},
       Join({"000 NAMEREG s0, counter", "000 NAMEREG s1, counter"},
            DuplicateRegisterName("counter"))},
      {"the register's own current name",
       {Statement("000", "", "NAMEREG", "s0", "cnt"),
        Statement("000", "", "NAMEREG", "cnt", "cnt")},
       Join({"000 NAMEREG s0, cnt", "000 NAMEREG cnt, cnt"}, DuplicateRegisterName("cnt"))},
      {"renaming by the name it had before",
       {Statement("000", "", "NAMEREG", "s0", "a1"), Statement("000", "", "NAMEREG", "a1", "b1"),
        Statement("000", "", "NAMEREG", "a1", "c1")},
       Join({"000 NAMEREG s0, a1", "000 NAMEREG a1, b1", "000 NAMEREG a1, c1"},
            InvalidRegister("a1"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetState();
    const std::string output = RunOn(c.statements);
    EXPECT_TRUE(state_.errorsFound);
    EXPECT_EQ(output, test_support::CrLfLines(Join(kTitle, c.console)));
    // Every statement up to the failing one is written, none after it.
    std::size_t printed = 0;
    // Statement lines start with the address and a space, and message lines do not, so this counts
    // the statements that were printed. In the row that uses "counter" too early it gives 1,
    // though two statements were passed in.
    for (const std::string& line : c.console)
      if (line.rfind("000 ", 0) == 0) ++printed;
    EXPECT_EQ(records_.size(), printed);
  }
}

// Long names are not copied into their values; the work file and the tables show them
// all the same.
TEST_F(Pass4Test, LongNamesAreTheirOwnValuesInTheWorkFile) {
  // At this length a name counts as long, so its value field holds no copy and the operand stands
  // in for it.
  const std::string constant(300, 'k');
  const std::string name(300, 'n');
  state_.constantTable = {{constant, "01"}};
  // The first two statements have a long operand on either side; the third uses the same names,
  // where the values are the short "s1" and "01".
  RunOn({
      Statement("000", "", "CONSTANT", constant, "01"),
      Statement("000", "", "NAMEREG", "s1", name),
      Statement("000", "", "LOAD", name, constant),
  });
  EXPECT_FALSE(state_.errorsFound);
  const auto record = [](const std::string& instruction, const std::string& operand1,
                         const std::string& value1, const std::string& operand2,
                         const std::string& value2) {
    return "    ADDRESS-000\n      LABEL-\nINSTRUCTION-" + instruction + "\n   OPERAND1-" +
           operand1 + "\n  OP1 VALUE-" + value1 + "\n   OPERAND2-" + operand2 + "\n  OP2 VALUE-" +
           value2 + "\n    COMMENT-\n";
  };
  EXPECT_EQ(test_support::ReadFile("pass4.dat"),
            test_support::WithCrLf(record("CONSTANT", constant, constant, "01", "01") +
                                   record("NAMEREG", "s1", "s1", name, name) +
                                   record("LOAD", name, "s1", constant, "01")));
  // The rename must bring the complete name into the table, whether it is moved or copied there.
  EXPECT_EQ(state_.registerNameTable[1], name);
  ASSERT_EQ(records_.size(), 3u);
  // The log adds a value in brackets only where it differs from the operand: CONSTANT and NAMEREG
  // show none, and LOAD shows "[s1]" and "[01]".
  EXPECT_EQ(LogFormatText(records_[0]), "CONSTANT " + constant + ", 01");
  EXPECT_EQ(LogFormatText(records_[1]), "NAMEREG s1, " + name);
  EXPECT_EQ(LogFormatText(records_[2]), "LOAD " + name + "[s1], " + constant + "[01]");
}

// "limit" is a constant, so the name is refused before anything in the table changes.
TEST_F(Pass4Test, RefusedNameregLeavesTheRegisterNames) {
  RunOn({Statement("000", "", "NAMEREG", "s3", "limit")});
  EXPECT_TRUE(state_.errorsFound);
  EXPECT_EQ(state_.registerNameTable[3], "s3");
}

TEST_F(Pass4Test, NoStatementsIsFailure62) {
  // statements_ is still empty here. RequireStatements has to raise the failure, because the loop
  // in RunPass4 reads the first statement without a test.
  EXPECT_EQ(test_support::RunCapturingConsole([&] { RunPass4(state_, statements_); }).failureNumber,
            failure::kInputPastEnd);
}

}  // namespace

}  // namespace zentar::assembler
