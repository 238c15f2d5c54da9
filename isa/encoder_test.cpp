#include "isa/encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "isa/instruction_set.h"

namespace zentar::isa {

namespace {

struct EncodingCase {
  std::string instruction;
  std::string operand1;
  std::string op1Value;
  std::string op2Value;
  std::string word;  // empty: the statement takes no memory
};

std::ostream& operator<<(std::ostream& out, const EncodingCase& c) {
  return out << c.instruction << " " << c.operand1 << " [" << c.op1Value << "], [" << c.op2Value
             << "] -> '" << c.word << "'";
}

// Words worked out from the format tables with X = 7, Y = C, kk = A5 (3F for store
// addresses), target aaa = 2B7 and shift register 9, so every field shows.
const std::vector<EncodingCase> kFormatTable = {
    // register and constant operations, constant form then register form
    {"LOAD", "s7", "s7", "A5", "007A5"},
    {"LOAD", "s7", "s7", "sC", "017C0"},
    {"AND", "s7", "s7", "A5", "0A7A5"},
    {"AND", "s7", "s7", "sC", "0B7C0"},
    {"OR", "s7", "s7", "A5", "0C7A5"},
    {"OR", "s7", "s7", "sC", "0D7C0"},
    {"XOR", "s7", "s7", "A5", "0E7A5"},
    {"XOR", "s7", "s7", "sC", "0F7C0"},
    {"TEST", "s7", "s7", "A5", "127A5"},
    {"TEST", "s7", "s7", "sC", "137C0"},
    {"COMPARE", "s7", "s7", "A5", "147A5"},
    {"COMPARE", "s7", "s7", "sC", "157C0"},
    {"ADD", "s7", "s7", "A5", "187A5"},
    {"ADD", "s7", "s7", "sC", "197C0"},
    {"ADDCY", "s7", "s7", "A5", "1A7A5"},
    {"ADDCY", "s7", "s7", "sC", "1B7C0"},
    {"SUB", "s7", "s7", "A5", "1C7A5"},
    {"SUB", "s7", "s7", "sC", "1D7C0"},
    {"SUBCY", "s7", "s7", "A5", "1E7A5"},
    {"SUBCY", "s7", "s7", "sC", "1F7C0"},
    // port and store operations, direct then indirect
    {"INPUT", "s7", "s7", "A5", "047A5"},
    {"INPUT", "s7", "s7", "(sC)", "057C0"},
    {"OUTPUT", "s7", "s7", "A5", "2C7A5"},
    {"OUTPUT", "s7", "s7", "(sC)", "2D7C0"},
    {"FETCH", "s7", "s7", "3F", "0673F"},
    {"FETCH", "s7", "s7", "(sC)", "077C0"},
    {"STORE", "s7", "s7", "3F", "2E73F"},
    {"STORE", "s7", "s7", "(sC)", "2F7C0"},
    // program flow: unconditional, Z, NZ, C, NC
    {"JUMP", "2B7", "2B7", "", "342B7"},
    {"JUMP", "Z", "Z", "2B7", "352B7"},
    {"JUMP", "NZ", "NZ", "2B7", "356B7"},
    {"JUMP", "C", "C", "2B7", "35AB7"},
    {"JUMP", "NC", "NC", "2B7", "35EB7"},
    {"CALL", "2B7", "2B7", "", "302B7"},
    {"CALL", "Z", "Z", "2B7", "312B7"},
    {"CALL", "NZ", "NZ", "2B7", "316B7"},
    {"CALL", "C", "C", "2B7", "31AB7"},
    {"CALL", "NC", "NC", "2B7", "31EB7"},
    {"RETURN", "", "", "", "2A000"},
    {"RETURN", "Z", "Z", "", "2B000"},
    {"RETURN", "NZ", "NZ", "", "2B400"},
    {"RETURN", "C", "C", "", "2B800"},
    {"RETURN", "NC", "NC", "", "2BC00"},
    // shift and rotate
    {"SL0", "s9", "s9", "", "20906"},
    {"SL1", "s9", "s9", "", "20907"},
    {"SLX", "s9", "s9", "", "20904"},
    {"SLA", "s9", "s9", "", "20900"},
    {"RL", "s9", "s9", "", "20902"},
    {"SR0", "s9", "s9", "", "2090E"},
    {"SR1", "s9", "s9", "", "2090F"},
    {"SRX", "s9", "s9", "", "2090A"},
    {"SRA", "s9", "s9", "", "20908"},
    {"RR", "s9", "s9", "", "2090C"},
    // fixed words
    {"RETURNI", "ENABLE", "ENABLE", "", "38001"},
    {"RETURNI", "DISABLE", "DISABLE", "", "38000"},
    {"ENABLE", "INTERRUPT", "INTERRUPT", "", "3C001"},
    {"DISABLE", "INTERRUPT", "INTERRUPT", "", "3C000"},
    // INST takes its value as the word
    {"INST", "12345", "12345", "", "12345"},
    {"INST", "3FFFF", "3FFFF", "", "3FFFF"},
    {"INST", "00000", "00000", "", "00000"},
    // statements without a word
    {"", "", "", "", ""},
    {"CONSTANT", "max", "max", "3F", ""},
    {"NAMEREG", "s0", "s0", "count", ""},
    {"ADDRESS", "3C0", "3C0", "", ""},
};

class FormatTable : public testing::TestWithParam<EncodingCase> {};

TEST_P(FormatTable, EncodesTheWordOfItsFormat) {
  const EncodingCase& c = GetParam();
  EXPECT_EQ(EncodeStatement(c.instruction, c.operand1, c.op1Value, c.op2Value), c.word);
}

TEST_P(FormatTable, GivesTheSameWordAsANumber) {
  const EncodingCase& c = GetParam();
  const Instruction* entry = FindInstruction(c.instruction);
  if (entry == nullptr) return;  // an empty statement: nothing to look up
  const std::optional<std::uint32_t> word = EncodeWord(*entry, c.operand1, c.op1Value, c.op2Value);
  if (c.word.empty())
    EXPECT_FALSE(word.has_value());
  else
    EXPECT_EQ(word, std::stoul(c.word, nullptr, 16));
}

INSTANTIATE_TEST_SUITE_P(EveryInstructionAndForm, FormatTable, testing::ValuesIn(kFormatTable));

// The statements the encoding rules name as examples.
const std::vector<EncodingCase> kNamedExamples = {
    {"LOAD", "s0", "s0", "00", "00000"},
    {"LOAD", "s5", "s5", "3F", "0053F"},
    {"LOAD", "s5", "s5", "s6", "01560"},
    {"ADD", "s1", "s1", "7F", "1817F"},
    {"SUBCY", "sA", "sA", "sB", "1FAB0"},
    {"INPUT", "s2", "s2", "(s3)", "05230"},
    {"OUTPUT", "sF", "sF", "FF", "2CFFF"},
    {"STORE", "s0", "s0", "3F", "2E03F"},
    {"FETCH", "s1", "s1", "(sE)", "071E0"},
    {"JUMP", "000", "000", "", "34000"},
    {"JUMP", "NC", "NC", "3FF", "35FFF"},
    {"CALL", "Z", "Z", "010", "31010"},
    {"RETURN", "", "", "", "2A000"},
    {"RETURN", "C", "C", "", "2B800"},
    {"SL0", "sF", "sF", "", "20F06"},
    {"RR", "s0", "s0", "", "2000C"},
    {"SRX", "s7", "s7", "", "2070A"},
    // the log example
    {"ADD", "s0", "s0", "01", "18001"},
    {"COMPARE", "s0", "s0", "3F", "1403F"},
    {"JUMP", "NZ", "NZ", "001", "35401"},
};

INSTANTIATE_TEST_SUITE_P(NamedExamples, FormatTable, testing::ValuesIn(kNamedExamples));

// Renamed registers: the word comes from the value texts, never from the names.
const std::vector<EncodingCase> kRenamedOperands = {
    {"ADD", "count", "s5", "sC", "195C0"},    {"SUB", "count", "s5", "3F", "1C53F"},
    {"INPUT", "data", "sD", "(s3)", "05D30"}, {"SL1", "count", "s5", "", "20507"},
    {"JUMP", "loop", "3FF", "", "343FF"},     {"CALL", "NZ", "NZ", "123", "31523"},
};

INSTANTIATE_TEST_SUITE_P(RenamedOperands, FormatTable, testing::ValuesIn(kRenamedOperands));

TEST(EncodeStatement, ReturniChoosesByTheOperandAsWritten) {
  EXPECT_EQ(EncodeStatement("RETURNI", "ENABLE", "", ""), "38001");
  EXPECT_EQ(EncodeStatement("RETURNI", "DISABLE", "ENABLE", ""), "38000");
  EXPECT_EQ(EncodeStatement("RETURNI", "enable", "enable", ""), "38000");
}

TEST(EncodeStatement, EnableAndDisableIgnoreTheirOperand) {
  EXPECT_EQ(EncodeStatement("ENABLE", "", "", ""), "3C001");
  EXPECT_EQ(EncodeStatement("DISABLE", "ANYTHING", "ANYTHING", "X"), "3C000");
}

// The values are checked by earlier passes; malformed ones must still give a word of
// five digits rather than a crash.
TEST(EncodeStatement, MissingValuesStillGiveAFiveDigitWord) {
  EXPECT_EQ(EncodeStatement("SL0", "", "", ""), "20006");
  EXPECT_EQ(EncodeStatement("LOAD", "", "", "s"), "01000");
  EXPECT_EQ(EncodeStatement("INPUT", "s1", "s1", "(s"), "05100");
}

// A value wider than its field keeps only the field's low bits and never reaches the
// opcode or the condition: an address its rightmost 10 bits, a constant 8, INST 18.
const std::vector<EncodingCase> kWiderThanTheField = {
    {"JUMP", "FFF", "FFF", "", "343FF"},       {"JUMP", "C", "C", "FFF", "35BFF"},
    {"CALL", "NZ", "NZ", "C00", "31400"},      {"LOAD", "s7", "s7", "1A5", "007A5"},
    {"FETCH", "s7", "s7", "1FF", "067FF"},     {"INST", "FFFFF", "FFFFF", "", "3FFFF"},
    {"INST", "123456", "123456", "", "23456"},
};

INSTANTIATE_TEST_SUITE_P(WiderThanTheField, FormatTable, testing::ValuesIn(kWiderThanTheField));

}  // namespace

}  // namespace zentar::isa
