// Every message block of PASS 2, 3 and 4, each in a program of its own (the passes stop
// at the first statement with an error): the diagnostic names the statement's source
// line and says what is wrong in plain words, whatever the line ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace {

using Lines = std::vector<std::string>;

struct Case {
  const char* name;
  Lines source;
  std::string expectedErrors;  // without the "prog.zas:" in front of each line
};

Lines Repeated(int count, const std::function<std::string(int)>& line) {
  Lines lines;
  for (int index = 0; index < count; ++index) lines.push_back(line(index));
  return lines;
}

Lines Then(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// Lines 1 to 3 of every program: a comment, a blank line and a good instruction.
const Lines kHead = {"; a test program", "", "start: LOAD s0, 01"};

std::vector<Case> Cases() {
  return {
      // PASS 2
      {"label characters", Then(kHead, {"my-label: LOAD s0, 01"}),
       "4: error: label 'my-label' holds '-'; names take only letters, digits and '_' "
       "(everything before a ':' is taken as the label)\n"},
      {"label like a value", Then(kHead, {"", "FF: LOAD s0, 01"}),
       "5: error: label 'FF' reads as a 2-digit hexadecimal value\n"},
      {"label like a register", Then(kHead, {"sa: RETURN"}),
       "4: error: label 'sa' reads as a register name\n"},
      {"label like an address", Then(kHead, {"1ab:"}),
       "4: error: label '1ab' reads as a 3-digit hexadecimal address\n"},
      {"no instruction", Then(kHead, {"lod s0, 01"}),
       "4: error: 'lod' is not an instruction or directive; did you mean 'LOAD'?\n"},
      {"jump without operands", Then(kHead, {"JUMP ; where to?"}),
       "4: error: JUMP takes a line label or 3-digit address, after a flag condition if it is "
       "conditional; none given\n"},
      {"jump with a condition only", Then(kHead, {"jump nz"}),
       "4: error: JUMP nz has a flag condition but no target; write JUMP nz, <label>\n"},
      {"bad flag condition", Then(kHead, {"CALL X, start"}),
       "4: error: 'X' is not a flag condition; the conditions are Z, NZ, C and NC\n"},
      {"return with two operands", Then(kHead, {"RETURN C, 1"}),
       "4: error: RETURN takes no operand, or a flag condition; '1' is one too many\n"},
      {"load without operands", Then(kHead, {"LOAD , s1"}),
       "4: error: LOAD takes a register and a register, constant or 2-digit value; none given\n"},
      {"load without a second operand", Then(kHead, {"OUTPUT s0"}),
       "4: error: OUTPUT takes a register and a port: (register), constant or 2-digit value; the "
       "second is missing\n"},
      {"shift with two errors", Then(kHead, {"SR0 , s1"}),
       "4: error: SR0 takes one register; 's1' is one too many\n"
       "prog.zas:4: error: SR0 takes one register; none given\n"},
      {"returni operand", Then(kHead, {"RETURNI enabled"}),
       "4: error: RETURNI takes ENABLE or DISABLE, not 'enabled'\n"},
      {"returni too many", Then(kHead, {"RETURNI ENABLE, 1"}),
       "4: error: RETURNI takes ENABLE or DISABLE; '1' is one too many\n"},
      {"enable operand", Then(kHead, {"ENABLE"}), "4: error: ENABLE takes INTERRUPT; none given\n"},
      {"address too many", Then(kHead, {"ADDRESS 010, 020"}),
       "4: error: ADDRESS takes one 3-digit hexadecimal address, 000 to 3FF; '020' is one too "
       "many\n"},
      {"address missing", Then(kHead, {"ADDRESS"}),
       "4: error: ADDRESS takes one 3-digit hexadecimal address, 000 to 3FF; none given\n"},
      {"address length", Then(kHead, {"ADDRESS 1000"}),
       "4: error: '1000' is not a 3-digit address 000 to 3FF; every number is hexadecimal: "
       "decimal 1000 is written 3E8\n"},
      {"address too large", Then(kHead, {"ADDRESS 1024"}),
       "4: error: '1024' is not a 3-digit address 000 to 3FF; every number is hexadecimal, and "
       "decimal 1024 does not fit in 3 digits\n"},
      {"address range", Then(kHead, {"ADDRESS 400"}),
       "4: error: '400' is not an address 000 to 3FF\n"},
      {"constant without operands", Then(kHead, {"CONSTANT"}),
       "4: error: CONSTANT takes a name and a 2-digit hexadecimal value; none given\n"},
      {"constant without value", Then(kHead, {"CONSTANT max"}),
       "4: error: CONSTANT takes a name and a 2-digit hexadecimal value; the second is missing\n"},
      {"constant value", Then(kHead, {"CONSTANT max, 255"}),
       "4: error: constant value '255' is not 2 hexadecimal digits, 00 to FF; every number is "
       "hexadecimal: decimal 255 is written FF\n"},
      {"constant name", Then(kHead, {"CONSTANT ab, 10"}),
       "4: error: constant name 'ab' reads as a 2-digit hexadecimal value\n"},
      {"constant twice", Then(kHead, {"CONSTANT max, 10", "", "CONSTANT max, 20"}),
       "6: error: constant 'max' is already defined on line 4\n"},
      {"too many constants",
       Then(Repeated(300,
                     [](int index) {
                       return std::string("CONSTANT k").append(std::to_string(index)) + ", 01";
                     }),
            {"CONSTANT one_more, 01"}),
       "301: error: constant 'one_more' is one too many: a program has at most 300 constants\n"},
      {"namereg without operands", Then(kHead, {"NAMEREG"}),
       "4: error: NAMEREG takes a register and its new name; none given\n"},
      {"namereg without new name", Then(kHead, {"NAMEREG s0"}),
       "4: error: NAMEREG takes a register and its new name; the second is missing\n"},
      {"namereg new name", Then(kHead, {"NAMEREG s0, s1"}),
       "4: error: register name 's1' reads as a register name\n"},
      {"inst without operand", Then(kHead, {"INST"}),
       "4: error: INST takes one 5-digit hexadecimal word, 00000 to 3FFFF; none given\n"},
      {"inst too many", Then(kHead, {"INST 00000, 1"}),
       "4: error: INST takes one 5-digit hexadecimal word, 00000 to 3FFFF; '1' is one too many\n"},
      // PASS 3
      {"memory full", Then(Repeated(1024, [](int) { return "LOAD s0, 01"; }), {"", "RETURN"}),
       "1026: error: no room for this statement: all 1024 words, 000 to 3FF, are taken\n"},
      {"backwards address", Then(kHead, {"ADDRESS 000"}),
       "4: error: ADDRESS 000 goes back: the next free address is 001\n"},
      {"too many labels",
       Then(Repeated(1000,
                     [](int index) {
                       return std::string("l").append(std::to_string(index)) + ": LOAD s0, 01";
                     }),
            {"last: RETURN"}),
       "1001: error: label 'last' is one too many: a program has at most 1000 labels\n"},
      {"label twice", Then(kHead, {"start: RETURN"}),
       "4: error: label 'start' is already defined on line 3\n"},
      // PASS 4
      {"jump target", Then(kHead, {"JUMP strat"}),
       "4: error: 'strat' is not a label, register name, constant or 3-digit address; did you "
       "mean 'start'?\n"},
      {"jump to a constant", Then(kHead, {"CONSTANT max, 10", "JUMP max"}),
       "5: error: 'max' is a constant (10), not a line label or a 3-digit address\n"},
      {"jump to a register", Then(kHead, {"JUMP s1"}),
       "4: error: 's1' is a register, not a line label or a 3-digit address\n"},
      {"constant for a register", Then(kHead, {"CONSTANT max, 10", "LOAD max, 01"}),
       "5: error: 'max' is a constant (10), not a register\n"},
      {"renamed register", Then(kHead, {"NAMEREG s2, tmp", "ADD s2, 01"}),
       "5: error: s2 is called 'tmp' since the NAMEREG on line 4\n"},
      {"renamed register in other case", Then(kHead, {"NAMEREG s2, tmp", "ADD S2, 01"}),
       "5: error: S2 is called 'tmp' since the NAMEREG on line 4\n"},
      {"register before its rename", Then(kHead, {"SL0 tmp", "NAMEREG s2, tmp"}),
       "4: error: 'tmp' is not a register name\n"},
      {"two register errors", Then(kHead, {"LOAD x, y"}),
       "4: error: 'x' is not a register name\n"
       "prog.zas:4: error: 'y' is not a register name, constant or 2-digit value\n"},
      {"second operand", Then(kHead, {"CONSTANT limit, 3F", "COMPARE s0, limt"}),
       "5: error: 'limt' is not a register name, constant or 2-digit value; did you mean "
       "'limit'?\n"},
      {"second operand in brackets", Then(kHead, {"LOAD s0, (s1)"}),
       "4: error: '(s1)' is in brackets, which only INPUT, OUTPUT, FETCH and STORE take\n"},
      {"second operand a label", Then(kHead, {"LOAD s0, start"}),
       "4: error: 'start' is a line label (address 000); only JUMP and CALL take labels\n"},
      {"bracketed register", Then(kHead, {"INPUT s0, (s10)"}),
       "4: error: '(s10)' does not name a register\n"},
      {"port address", Then(kHead, {"INPUT s0, s1"}),
       "4: error: a register as the address must be in brackets: (s1)\n"},
      {"port address decimal", Then(kHead, {"OUTPUT s0, 100"}),
       "4: error: '100' is not a constant or a 2-digit port address; every number is "
       "hexadecimal: decimal 100 is written 64\n"},
      {"store address", Then(kHead, {"STORE s0, cell"}),
       "4: error: 'cell' is not a constant or a 2-digit store address\n"},
      {"store address range", Then(kHead, {"CONSTANT count_cell, 40", "FETCH s0, count_cell"}),
       "5: error: store address 'count_cell' is 40; store addresses are 00 to 3F\n"},
      {"store address value", Then(kHead, {"STORE s0, 4a"}),
       "4: error: store address '4a' is too high; store addresses are 00 to 3F\n"},
      {"namereg duplicate", Then(kHead, {"NAMEREG s0, acc", "NAMEREG s1, acc"}),
       "5: error: 'acc' already names register s0\n"},
      {"namereg constant", Then(kHead, {"NAMEREG s3, limit", "CONSTANT limit, 10"}),
       "4: error: 'limit' is already the name of a constant (CONSTANT on line 5); a register "
       "cannot take it\n"},
      {"inst length", Then(kHead, {"INST 1234"}),
       "4: error: INST takes one 5-digit hexadecimal word, 00000 to 3FFFF; '1234' has 4 "
       "characters\n"},
      {"inst digits", Then(kHead, {"INST 4abcd"}),
       "4: error: '4abcd' is not a word 00000 to 3FFFF\n"},
  };
}

TEST(DiagnosticLines, EveryMessageBlockNamesItsLine) {
  const char* lineEnds[] = {"\n", "\r\n", "\r"};
  int round = 0;
  for (const Case& c : Cases()) {
    const char* lineEnd = lineEnds[round++ % 3];
    std::string source;
    for (const std::string& line : c.source) source += line + lineEnd;
    test_support::TempDir dir;
    test_support::WriteFile(dir / "prog.zas", source);
    const auto result = test_support::Run(test_support::ProgramPath("zentar"), {"prog"}, dir.path(),
                                          {}, {{"ZENTAR_DIAGNOSTICS", "gnu"}});
    EXPECT_EQ(result.errors, "prog.zas:" + c.expectedErrors) << c.name;
    EXPECT_EQ(result.exitStatus, 1) << c.name;
  }
}

// 200,000 lines with every kind of line end, lines of megabytes among them: the error on
// the last line is named by its editor line.
TEST(DiagnosticLines, LargeSourcesKeepTheirLineNumbers) {
  const char* lineEnds[] = {"\r\n", "\r", "\n"};
  std::string source;
  for (int line = 1; line < 200000; ++line) {
    // An empty line ended by LF right after a CR would make a CR LF pair, one line end.
    const bool blank = line % 5 == 0 && line % 3 != 2;
    if (line % 50000 == 0)
      source += "; " + std::string(2 << 20, 'x');
    else if (!blank)
      source += line <= 1000 ? "LOAD s0, 01" : "; a comment";
    source += lineEnds[line % 3];
  }
  source += "JUMP nowhere";
  test_support::TempDir dir;
  test_support::WriteFile(dir / "prog.zas", source);
  const auto result = test_support::Run(test_support::ProgramPath("zentar"), {"prog"}, dir.path(),
                                        {}, {{"ZENTAR_DIAGNOSTICS", "gnu"}});
  EXPECT_EQ(result.errors,
            "prog.zas:200000: error: 'nowhere' is not a label, register name, constant or 3-digit "
            "address\n");
}

}  // namespace

}  // namespace zentar::assembler
