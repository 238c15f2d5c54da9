/*
 * Runs the assembler on short sources and compares what PASS 2 prints and what it leaves in its
 * files. Small builders spell out the expected message blocks and records; a StatementCase joins
 * them with a source, and Check runs the source and compares the result. The case tables cover one
 * group of instructions each. The last three tests call RunOn themselves, as they look at where
 * the pass stops or at the constant report.
 */
#include "assembler/pass2.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "assembler/zentar_run_test_support.h"

namespace zentar::assembler {

namespace {

using namespace zentar_run;

// Message blocks, written out line by line; each begins with its empty line.
Lines Error(std::initializer_list<std::string> lines) {
  Lines block = {""};
  block.insert(block.end(), lines.begin(), lines.end());
  return block;
}
// The operand is expected as typed: x stays x, although a good condition is changed to upper case.
Lines BadFlag(const std::string& operand) {
  return Error({"ERROR - Invalid flag condition operand: " + operand,
                "        Valid flag conditions are 'Z', 'NZ', 'C' and 'NC."});
}
// The word is in upper case whatever the source used: call nc is reported as CALL.
Lines OnlyOneOperand(const std::string& word) {
  return Error({"ERROR - Only one operand specified for the conditional " + word + " instruction.",
                "        A second operand is required to specify the address.",
                "        For an unconditional " + word + " instruction the address label",
                "        must not be of a format which can be confused C, NC, Z or NZ."});
}
// The last word is "instruction" unless a case passes "directive", as those for ADDRESS do.
Lines TooMany(const std::string& word, const std::string& kind = "instruction") {
  return Error({"ERROR - Too many Operands for " + word + " " + kind + "."});
}
// The plural wording belongs to the instructions with two operands and to CONSTANT and NAMEREG.
Lines NoOperands(const std::string& word, const std::string& kind = "instruction") {
  return Error({"ERROR - No operands specified for " + word + " " + kind + "."});
}
// The singular wording belongs to the shift and rotate instructions and to INST, which take one
// operand.
Lines NoOperand(const std::string& word) {
  return Error({"ERROR - No operand specified for " + word + " instruction."});
}
// Used for CONSTANT and NAMEREG. A register instruction such as LOAD has a wording of its own for
// the same omission, written out in its case.
Lines MissingSecond(const std::string& word) {
  return Error({"ERROR - Missing second operand for " + word + " directive."});
}
// For names with a character that is not allowed, such as the blank in a b. The next three blocks
// are for names of good characters that read as something else.
Lines InvalidName(const std::string& name) {
  return Error({"ERROR - Invalid label or name: " + name, "        Valid characters are ",
                "        'a' to 'z', 'A' to 'Z', '0' to '9', and underscore.",
                "        Labels are case sensitive and must not contain spaces."});
}
// Expected for ab and a1, where both characters are hexadecimal digits.
Lines TwoDigitHex(const std::string& name) {
  return Error({"ERROR - Inappropriate label: " + name,
                "        Label supplied can be confused with a 2-digit",
                "        hexadecimal constant value."});
}
// Expected for s0 and sF, an s followed by one hexadecimal digit.
Lines RegisterLike(const std::string& name) {
  return Error({"ERROR - Inappropriate label: " + name,
                "        Label supplied can be confused with the",
                "        specification of a register."});
}
// Expected for 3ff and 1ab, which read as addresses.
Lines ThreeDigitAddress(const std::string& name) {
  return Error({"ERROR - Inappropriate label: " + name,
                "        Label supplied can be confused with a 3-digit",
                "        hexadecimal address specification."});
}
Lines BadConstantValue(const std::string& value) {
  return Error({"ERROR - Constant value '" + value + "' is not valid.",
                "        A constant should be 2 hexadecimal digits in the",
                "        range 00 to FF."});
}
Lines NotValid(const std::string& word) {
  return Error({"ERROR - " + word + " is not a valid instruction."});
}

// One source with all that PASS 2 must make of it. The last source line is the statement under
// test; lines before it prepare the state, such as the first definition of a duplicate constant.
struct StatementCase {
  Lines source;
  Lines console;  // after the PASS 2 title: display lines and message blocks
  bool error;     // the pass stops here, followed by the closing lines
  Lines pass2;    // the whole of "pass2.dat"
};

// Runs one case from source to files. The closing lines of a failed run are added here, so the
// cases list only the display lines and message blocks.
void Check(const StatementCase& test) {
  // Names the case in a failure message; the last source line is what tells the cases apart.
  const std::string what = test.source.back();
  Outcome outcome;
  RunOn(outcome, Source(test.source));
  std::string console = CrLfLines(test.console);
  if (test.error) console += CrLfLines(Closing());
  // The whole text after the title is compared, so an extra or repeated message fails the case as
  // well as a missing one.
  EXPECT_EQ(Between(outcome.run.output, kPass2Title, kPass3Title), console) << what;
  EXPECT_EQ(outcome.File("pass2.dat"), CrLfLines(test.pass2)) << what;
  // The exit status is checked for failing cases alone. A statement that PASS 2 accepts may still
  // be refused by a later pass: JUMP loop stands in a source that defines no loop.
  if (test.error) {
    EXPECT_EQ(outcome.run.exitStatus, 1) << what;
    // The work file of the next pass must not exist, which shows that the run ended here.
    EXPECT_FALSE(outcome.Exists("pass3.dat")) << what;
  }
}

// Short name that keeps the case tables readable. The fields come in record order, label first;
// the result is a list of lines, so the records of two statements are joined with Concat.
Lines R(const std::string& label, const std::string& instruction, const std::string& operand1,
        const std::string& operand2, const std::string& comment = {}) {
  return StatementRecord(label, instruction, operand1, operand2, comment);
}

// Covers each way operands can be present or absent around a flag condition. JUMP n passes because
// n is not a condition, while JUMP Z is refused for want of a target. The cases also fix two
// different forms: the console keeps the typed case and tidies the spacing, so jump , far shows as
// jump, far, while the record has the instruction in upper case. A condition is changed to upper
// case only where it is accepted as one, so call nc leaves nc in its record.
TEST(Pass2, JumpCallAndReturn) {
  const StatementCase cases[] = {
      {{"jump nz, loop"}, {"jump nz, loop"}, false, R("", "JUMP", "NZ", "loop")},
      {{"JUMP loop"}, {"JUMP loop"}, false, R("", "JUMP", "loop", "")},
      {{"JUMP n"}, {"JUMP n"}, false, R("", "JUMP", "n", "")},
      {{"Call c, sub ;go"}, {"Call c, sub;go"}, false, R("", "CALL", "C", "sub", ";go")},
      {{"JUMP Z"}, Concat({{"JUMP Z"}, OnlyOneOperand("JUMP")}), true, R("", "JUMP", "Z", "")},
      {{"call nc"}, Concat({{"call nc"}, OnlyOneOperand("CALL")}), true, R("", "CALL", "nc", "")},
      {{"CALL X, sub"}, Concat({{"CALL X, sub"}, BadFlag("X")}), true, R("", "CALL", "X", "sub")},
      {{"CALL"},
       Concat({{"CALL"}, Error({"ERROR - No operand(s) specified for CALL instruction."})}),
       true,
       R("", "CALL", "", "")},
      {{"jump , far"},
       Concat({{"jump, far"}, Error({"ERROR - No operand(s) specified for JUMP instruction."})}),
       true,
       R("", "JUMP", "", "far")},
      {{"RETURN c"}, {"RETURN c"}, false, R("", "RETURN", "C", "")},
      {{"return"}, {"return"}, false, R("", "RETURN", "", "")},
      {{"RETURN C, 1"},
       Concat({{"RETURN C, 1"}, TooMany("RETURN")}),
       true,
       R("", "RETURN", "C", "1")},
      {{"RETURN X"}, Concat({{"RETURN X"}, BadFlag("X")}), true, R("", "RETURN", "X", "")},
      {{"return x, 1"},
       Concat({{"return x, 1"}, TooMany("RETURN"), BadFlag("x")}),
       true,
       R("", "RETURN", "x", "1")},
  };
  for (const StatementCase& test : cases) Check(test);
}

// Counts operands without looking into them: INST 3ffff passes and its digits stay in lower case
// in the record. Where the second operand is too many and the first is empty, as in SR0 , s1, two
// blocks are expected, the excess first.
TEST(Pass2, OperandCountsOfRegisterInstructionsAndInst) {
  const StatementCase cases[] = {
      {{"load s0, 01"}, {"load s0, 01"}, false, R("", "LOAD", "s0", "01")},
      {{"LOAD s0"},
       Concat({{"LOAD s0"}, Error({"ERROR - No second operand specified for LOAD instruction."})}),
       true,
       R("", "LOAD", "s0", "")},
      {{"LOAD , s1"}, Concat({{"LOAD, s1"}, NoOperands("LOAD")}), true, R("", "LOAD", "", "s1")},
      {{"store"}, Concat({{"store"}, NoOperands("STORE")}), true, R("", "STORE", "", "")},
      // A label error also suppresses the missing-second-operand message.
      {{"ab: compare s0"},
       Concat({{"ab: compare s0"}, TwoDigitHex("ab")}),
       true,
       R("ab", "COMPARE", "s0", "")},
      {{"sl0 s1"}, {"sl0 s1"}, false, R("", "SL0", "s1", "")},
      {{"SR0 , s1"},
       Concat({{"SR0, s1"}, TooMany("SR0"), NoOperand("SR0")}),
       true,
       R("", "SR0", "", "s1")},
      {{"rl s0, s1"}, Concat({{"rl s0, s1"}, TooMany("RL")}), true, R("", "RL", "s0", "s1")},
      {{"SLA"}, Concat({{"SLA"}, NoOperand("SLA")}), true, R("", "SLA", "", "")},
      {{"INST 3ffff"}, {"INST 3ffff"}, false, R("", "INST", "3ffff", "")},
      {{"INST"}, Concat({{"INST"}, NoOperand("INST")}), true, R("", "INST", "", "")},
      {{"inst , 1"},
       Concat({{"inst, 1"}, TooMany("INST"), NoOperand("INST")}),
       true,
       R("", "INST", "", "1")},
  };
  for (const StatementCase& test : cases) Check(test);
}

// Keywords are accepted in any case and recorded in upper case. A refused one appears in upper
// case in the message but as typed in the record: on gives ON and on. With a second operand the
// keyword is not examined, so RETURNI enable, 1 gives one block and keeps enable as it is.
TEST(Pass2, KeywordOperandsOfReturniEnableAndDisable) {
  // A list without an empty line in front: it continues the block of the Error call it is joined
  // to.
  const Lines returniAdvice = {"        Valid operands for RETURNI are 'ENABLE' and 'DISABLE'."};
  const Lines interruptAdvice = {"        Valid operand is 'INTERRUPT'."};
  const StatementCase cases[] = {
      {{"returni disable"}, {"returni disable"}, false, R("", "RETURNI", "DISABLE", "")},
      {{"RETURNI Enable"}, {"RETURNI Enable"}, false, R("", "RETURNI", "ENABLE", "")},
      {{"RETURNI"},
       Concat({{"RETURNI"}, Error({"ERROR - Invalid operand: "}), returniAdvice}),
       true,
       R("", "RETURNI", "", "")},
      {{"RETURNI on"},
       Concat({{"RETURNI on"}, Error({"ERROR - Invalid operand: ON"}), returniAdvice}),
       true,
       R("", "RETURNI", "on", "")},
      {{"RETURNI enable, 1"},
       Concat({{"RETURNI enable, 1"}, TooMany("RETURNI")}),
       true,
       R("", "RETURNI", "enable", "1")},
      {{"ENABLE interrupt"}, {"ENABLE interrupt"}, false, R("", "ENABLE", "INTERRUPT", "")},
      {{"disable Interrupt"}, {"disable Interrupt"}, false, R("", "DISABLE", "INTERRUPT", "")},
      {{"DISABLE INTERRUPT, 1"},
       Concat({{"DISABLE INTERRUPT, 1"}, TooMany("DISABLE")}),
       true,
       R("", "DISABLE", "INTERRUPT", "1")},
      {{"enable int"},
       Concat({{"enable int"}, Error({"ERROR - Invalid operand: INT"}), interruptAdvice}),
       true,
       R("", "ENABLE", "int", "")},
      {{"ENABLE"},
       Concat({{"ENABLE"}, Error({"ERROR - Invalid operand: "}), interruptAdvice}),
       true,
       R("", "ENABLE", "", "")},
  };
  for (const StatementCase& test : cases) Check(test);
}

// A good address is recorded in upper case. The refusals differ by cause: 400 has three digits but
// lies above 3FF, while 10 is too short. A second operand is reported first and the address is
// then still checked, so ADDRESS 10, 2 expects two blocks.
TEST(Pass2, AddressDirective) {
  // Shared by ADDRESS alone and ADDRESS , 1, which both lack the first operand.
  const Lines missing = Error({"ERROR - Missing operand for ADDRESS directive.",
                               "        Hexadecimal address in range '000' to '3FF' required."});
  const StatementCase cases[] = {
      {{"ADDRESS 3ff"}, {"ADDRESS 3ff"}, false, R("", "ADDRESS", "3FF", "")},
      {{"ADDRESS 400"},
       Concat({{"ADDRESS 400"},
               Error({"ERROR - Address is not valid: 400",
                      "        An address should be 3 hexadecimal digits in the",
                      "        range 000 to 3FF."})}),
       true,
       R("", "ADDRESS", "400", "")},
      {{"ADDRESS"}, Concat({{"ADDRESS"}, missing}), true, R("", "ADDRESS", "", "")},
      {{"ADDRESS , 1"},
       Concat({{"ADDRESS, 1"}, TooMany("ADDRESS", "directive"), missing}),
       true,
       R("", "ADDRESS", "", "1")},
      {{"address 10, 2"},
       Concat({{"address 10, 2"},
               TooMany("ADDRESS", "directive"),
               Error({"ERROR - Address is not 3-digits: 10"})}),
       true,
       R("", "ADDRESS", "10", "2")},
      // The operand is normalised even though the statement has an error.
      {{"address 0ab, 2"},
       Concat({{"address 0ab, 2"}, TooMany("ADDRESS", "directive")}),
       true,
       R("", "ADDRESS", "0AB", "2")},
  };
  for (const StatementCase& test : cases) Check(test);
}

// The blocks of a statement come in the order label, name, value. CONSTANT a b, xyz expects one
// for the name and one for the value, and CONSTANT s0 one for the name and one for the missing
// value. The value is recorded in upper case, 3f as 3F, when it is valid, even if the statement is
// refused for its label or as a duplicate.
TEST(Pass2, ConstantAndNameregDirectives) {
  // Expected for the second max. The pair max and MAX is accepted, as names keep their case.
  const Lines duplicate = Error({"ERROR - Duplicate constant label specified: max",
                                 "        All constant labels must be unique."});
  const StatementCase cases[] = {
      {{"CONSTANT max, 3f"}, {"CONSTANT max, 3f"}, false, R("", "CONSTANT", "max", "3F")},
      {{"CONSTANT max, 1"},
       Concat({{"CONSTANT max, 1"}, BadConstantValue("1")}),
       true,
       R("", "CONSTANT", "max", "1")},
      {{"CONSTANT max, 10", "CONSTANT max, 20"},
       Concat({{"CONSTANT max, 10", "CONSTANT max, 20"}, duplicate}),
       true,
       Concat({R("", "CONSTANT", "max", "10"), R("", "CONSTANT", "max", "20")})},
      {{"CONSTANT max, 10", "CONSTANT MAX, 10"},
       {"CONSTANT max, 10", "CONSTANT MAX, 10"},
       false,
       Concat({R("", "CONSTANT", "max", "10"), R("", "CONSTANT", "MAX", "10")})},
      {{"CONSTANT ab, 10"},
       Concat({{"CONSTANT ab, 10"}, TwoDigitHex("ab")}),
       true,
       R("", "CONSTANT", "ab", "10")},
      {{"CONSTANT 3ff, 10"},
       Concat({{"CONSTANT 3ff, 10"}, ThreeDigitAddress("3ff")}),
       true,
       R("", "CONSTANT", "3ff", "10")},
      {{"CONSTANT"},
       Concat({{"CONSTANT"}, NoOperands("CONSTANT", "directive")}),
       true,
       R("", "CONSTANT", "", "")},
      {{"CONSTANT , 10"},
       Concat({{"CONSTANT, 10"}, NoOperands("CONSTANT", "directive")}),
       true,
       R("", "CONSTANT", "", "10")},
      {{"CONSTANT max"},
       Concat({{"CONSTANT max"}, MissingSecond("CONSTANT")}),
       true,
       R("", "CONSTANT", "max", "")},
      {{"constant s0"},
       Concat({{"constant s0"}, RegisterLike("s0"), MissingSecond("CONSTANT")}),
       true,
       R("", "CONSTANT", "s0", "")},
      {{"CONSTANT a b, xyz"},
       Concat({{"CONSTANT a b, xyz"}, InvalidName("a b"), BadConstantValue("xyz")}),
       true,
       R("", "CONSTANT", "a b", "xyz")},
      // A bad label on the line is reported first, and the constant is not stored.
      {{"1ab: CONSTANT max, 0a"},
       Concat({{"1ab: CONSTANT max, 0a"}, ThreeDigitAddress("1ab")}),
       true,
       R("1ab", "CONSTANT", "max", "0A")},
      {{"NAMEREG s0, acc"}, {"NAMEREG s0, acc"}, false, R("", "NAMEREG", "s0", "acc")},
      {{"NAMEREG s0, a1"},
       Concat({{"NAMEREG s0, a1"}, TwoDigitHex("a1")}),
       true,
       R("", "NAMEREG", "s0", "a1")},
      {{"namereg"},
       Concat({{"namereg"}, NoOperands("NAMEREG", "directive")}),
       true,
       R("", "NAMEREG", "", "")},
      {{"NAMEREG , acc"},
       Concat({{"NAMEREG, acc"}, NoOperands("NAMEREG", "directive")}),
       true,
       R("", "NAMEREG", "", "acc")},
      {{"NAMEREG s0"},
       Concat({{"NAMEREG s0"}, MissingSecond("NAMEREG")}),
       true,
       R("", "NAMEREG", "s0", "")},
  };
  for (const StatementCase& test : cases) Check(test);
}

// The first colon of a line ends the label, wherever it stands. In a:b:LOAD the label is a and the
// word B:LOAD is unknown; in LOAD s0, x:y the label is LOAD s0, x, which gets a block before the
// unknown Y does. An unknown word is recorded in upper case and its operands are left as they are.
// A label on its own is displayed with a blank after its colon.
TEST(Pass2, LabelsAndUnknownWords) {
  const StatementCase cases[] = {
      {{"start:"}, {"start: "}, false, R("start", "", "", "")},
      {{"; only a comment"}, {"; only a comment"}, false, R("", "", "", "", "; only a comment")},
      {{"foo s0, 1"}, Concat({{"foo s0, 1"}, NotValid("FOO")}), true, R("", "FOO", "s0", "1")},
      {{"ab: LOAD s0, 01"},
       Concat({{"ab: LOAD s0, 01"}, TwoDigitHex("ab")}),
       true,
       R("ab", "LOAD", "s0", "01")},
      {{"sF:"}, Concat({{"sF: "}, RegisterLike("sF")}), true, R("sF", "", "", "")},
      {{"a:b:LOAD"}, Concat({{"a: b:LOAD"}, NotValid("B:LOAD")}), true, R("a", "B:LOAD", "", "")},
      // A colon in an operand makes the text before it the label.
      {{"LOAD s0, x:y"},
       Concat({{"LOAD s0, x: y"}, InvalidName("LOAD s0, x"), NotValid("Y")}),
       true,
       R("LOAD s0, x", "Y", "", "")},
  };
  for (const StatementCase& test : cases) Check(test);
}

// The fourth of seven lines has the first fault. Two of the three lines behind it are faulty as
// well, so a pass that went on would print more blocks.
TEST(Pass2, StopsAfterTheFirstStatementWithAnError) {
  Outcome outcome;
  RunOn(outcome, Source({"CONSTANT one, 01", "start: LOAD s0, one", "CONSTANT two, 02", "  LOAD s1",
                         "CONSTANT three, 03", "bad word", "CONSTANT 10, 01"}));
  EXPECT_EQ(
      Between(outcome.run.output, kPass2Title),
      CrLfLines(Concat({{"CONSTANT one, 01", "start: LOAD s0, one", "CONSTANT two, 02", "LOAD s1"},
                        Error({"ERROR - No second operand specified for LOAD instruction."}),
                        Closing()})));
  // Four records: the faulty LOAD is still written, and nothing after it.
  EXPECT_EQ(outcome.File("pass2.dat"),
            CrLfLines(Concat({R("", "CONSTANT", "one", "01"), R("start", "LOAD", "s0", "one"),
                              R("", "CONSTANT", "two", "02"), R("", "LOAD", "s1", "")})));
  // Holds the constants defined before the fault; three comes after it and must not appear.
  EXPECT_EQ(outcome.File("constant.txt"),
            CrLfLines({"Table of constant values and their specified constant labels.", "",
                       "01  one", "02  two"}));
}

// The advice text is expected whether the run succeeds or not.
TEST(Pass2, ConstantReportWithoutConstants) {
  const Lines advice = {"No constant labels were specified in the ZAS file.",
                        "The assembler directive CONSTANT <label>,<value> can make programs much",
                        "easier to read and develop."};
  // One source without a constant, one that stops at an unknown word, and one whose only constant
  // is refused for its value: in each the table stays empty.
  for (const Lines& source : {Lines{"LOAD s0, 01"}, Lines{"foo"}, Lines{"CONSTANT max, 1"}}) {
    Outcome outcome;
    RunOn(outcome, Source(source));
    EXPECT_EQ(outcome.File("constant.txt"), CrLfLines(advice)) << source[0];
  }
}

// The table takes 300 constants; the 301st is refused and not stored.
TEST(Pass2, ThreeHundredConstantsFitAndTheNextIsRefused) {
  // One loop fills all four lists, so source, display, records and report cannot drift apart. The
  // report alone stops at 300.
  Lines source, display, records,
      report = {
          "Table of constant values and their specified constant "
          "labels.",
          ""};
  // Lower-case digits, so the change to upper case is tested along the way.
  const char* digits = "0123456789abcdef";
  for (int number = 1; number <= 301; ++number) {
    // k is not a hexadecimal digit, so none of these names can be taken for a value or an address.
    const std::string name = std::string("k").append(std::to_string(number));
    // The low byte of the number as two digits: 301 is 0x12D and gives 2d. Values repeat after
    // 255, k1 and k257 both having 01, which is allowed because only names must be unique.
    const std::string value = {digits[number / 16 % 16], digits[number % 16]};
    const std::string upper = {static_cast<char>(std::toupper(value[0])),
                               static_cast<char>(std::toupper(value[1]))};
    // Written without a blank after the comma; the display line below has one, as the pass prints
    // it.
    source.push_back("CONSTANT " + name + "," + value);
    display.push_back("CONSTANT " + name + ", " + value);
    const Lines record = R("", "CONSTANT", name, upper);
    records.insert(records.end(), record.begin(), record.end());
    if (number <= 300) report.push_back(upper + "  " + name);
  }

  Outcome full;
  // Leaves out the last line, so exactly 300 constants are defined and the table is just full.
  RunOn(full, Source(Lines(source.begin(), source.end() - 1)));
  // No message block is expected: reaching the limit is not yet a fault.
  EXPECT_EQ(Between(full.run.output, kPass2Title, kPass3Title),
            CrLfLines(Lines(display.begin(), display.end() - 1)));
  EXPECT_EQ(full.File("constant.txt"), CrLfLines(report));

  Outcome over;
  RunOn(over, Source(source));
  // All 301 lines are displayed before the block, since the last statement is printed before it is
  // refused.
  EXPECT_EQ(
      Between(over.run.output, kPass2Title),
      CrLfLines(Concat({display,
                        Error({"ERROR - ZAS file contains too many constant labels.",
                               "        Assembler supports a maximum of  300  constant labels."}),
                        Closing()})));
  // The refused constant has its record too, with its value already in upper case as 2D.
  EXPECT_EQ(over.File("pass2.dat"), CrLfLines(records));
  // The same report as for the full table: the 301st constant left no trace in it.
  EXPECT_EQ(over.File("constant.txt"), CrLfLines(report));
}

}  // namespace

}  // namespace zentar::assembler
