/*
 * Tests Decode in two ways. A sweep over the whole 18-bit range sends each word through Decode and
 * back through EncodeStatement, and compares the split between real statements and INST with
 * HasEncoding, a predicate that restates the word formats without using the instruction-set table.
 * Encoder and decoder share that table, so a wrong entry could survive the round trip alone. Fixed
 * examples then pin down the statement text, the jump targets and the wording of the reasons.
 */
#include "isa/decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "common/hex.h"
#include "isa/encoder.h"

namespace zentar::isa {

namespace {

std::string Text(std::uint32_t word) {
  const DecodedStatement statement = Decode(word);
  return StatementText(statement.instruction, statement.operands);
}

// Whether a statement encodes to `word`, read from the word formats alone.
bool HasEncoding(std::uint32_t word) {
  // The opcode is whatever lies above bit 12, so this relies on the word being below 2^18; a
  // higher bit would make the opcode match no case.
  const std::uint32_t opcode = word >> 13;
  const bool formBit = ((word >> 12) & 1U) != 0;
  const std::uint32_t condition = (word >> 10) & 3U;
  switch (opcode) {
    case 0b00000:  // LOAD
    case 0b00101:  // AND
    case 0b00110:  // OR
    case 0b00111:  // XOR
    case 0b01001:  // TEST
    case 0b01010:  // COMPARE
    case 0b01100:  // ADD
    case 0b01101:  // ADDCY
    case 0b01110:  // SUB
    case 0b01111:  // SUBCY
    case 0b00010:  // INPUT
    case 0b10110:  // OUTPUT
      // With the form bit clear, the low twelve bits are a register and a full byte, so every
      // value is valid. With it set, bits 3-0 lie below the second register and must be zero:
      // 01235 ends in 5 and has no statement.
      return !formBit || (word & 0xFU) == 0;
    case 0b00011:  // FETCH
    case 0b10111:  // STORE
      // The direct form stops at address 3F although its field is eight bits wide, so 0675A, with
      // low byte 5A, is rejected.
      return formBit ? (word & 0xFU) == 0 : (word & 0xFFU) <= 0x3F;
    case 0b11010:  // JUMP
    case 0b11000:  // CALL
      // The unconditional form must leave bits 11-10 clear, while the conditional form uses all
      // four values. That gives 1024 + 4 * 1024 = 5120 words for each opcode.
      return formBit || condition == 0;
    case 0b10101:  // RETURN
      return (word & 0x3FFU) == 0 && (formBit || condition == 0);
    case 0b10000: {  // shift and rotate
      const std::uint32_t subCode = word & 0xFU;
      const bool known = subCode == 0x6 || subCode == 0x7 || subCode == 0x4 || subCode == 0x0 ||
                         subCode == 0x2 || subCode == 0xE || subCode == 0xF || subCode == 0xA ||
                         subCode == 0x8 || subCode == 0xC;
      // Bits 11-8 hold the register and may be anything; the form bit and bits 7-4 must be clear.
      return !formBit && (word & 0xF0U) == 0 && known;
    }
    case 0b11100:  // RETURNI
    case 0b11110:  // ENABLE, DISABLE
      // The mask covers bits 12-1, which leaves bit 0 free to choose between two words for each
      // opcode.
      return (word & 0x1FFEU) == 0;
    default:
      return false;
  }
}

// Every word: a statement that the encoder turns back into the word, or INST with a
// reason exactly where the formats give no statement.
TEST(Decode, EveryWordEncodesBackAndOnlyWordsWithoutAFormatBecomeInst) {
  std::map<std::string, int> counts;
  for (std::uint32_t word = 0; word < (1U << 18); ++word) {
    const DecodedStatement statement = Decode(word);
    const std::string wordText = HexText(word, 5);
    ++counts[statement.instruction];
    // The first operand is passed both as written and as its value. The two agree here because
    // Decode gives default register names, and RETURNI is encoded from the written one.
    ASSERT_EQ(EncodeStatement(statement.instruction, statement.operands[0], statement.operands[0],
                              statement.operands[1]),
              wordText)
        << Text(word);
    // Comparing the two answers catches both mistakes: INST for a word that has a format, and a
    // statement for a word that has none.
    ASSERT_EQ(statement.instruction != "INST", HasEncoding(word)) << wordText << ": " << Text(word);
    ASSERT_EQ(statement.noEncoding.empty(), statement.instruction != "INST") << wordText;
  }
  // Worked out from the formats: sixteen registers for X and Y, 256 constants and ports
  // but 64 store addresses, 1024 targets under five conditions, ten shift sub-codes.
  const std::map<std::string, int> expected = {
      {"LOAD", 4352},    {"AND", 4352},    {"OR", 4352},    {"XOR", 4352},   {"TEST", 4352},
      {"COMPARE", 4352}, {"ADD", 4352},    {"ADDCY", 4352}, {"SUB", 4352},   {"SUBCY", 4352},
      {"INPUT", 4352},   {"OUTPUT", 4352}, {"FETCH", 1280}, {"STORE", 1280}, {"JUMP", 5120},
      {"CALL", 5120},    {"RETURN", 5},    {"SL0", 16},     {"SL1", 16},     {"SLX", 16},
      {"SLA", 16},       {"RL", 16},       {"SR0", 16},     {"SR1", 16},     {"SRX", 16},
      {"SRA", 16},       {"RR", 16},       {"RETURNI", 2},  {"ENABLE", 1},   {"DISABLE", 1},
      {"INST", 196951},
  };
  // Comparing whole maps also fails on a mnemonic that is missing or unexpected. LOAD, for
  // example, has 16 * 256 constant words plus 16 * 16 register words, 4352 in all.
  EXPECT_EQ(counts, expected);
  int encoded = 0;
  for (const auto& [instruction, count] : counts)
    if (instruction != "INST") encoded += count;
  // Together with the 196951 INST words this makes 262144, which is 2^18, so no word is counted
  // twice or left out.
  EXPECT_EQ(encoded, 65193);
}

TEST(Decode, GivesTheStatementOfEachFormat) {
  const std::map<std::uint32_t, std::string> cases = {
      {0x00000, "LOAD s0, 00"},
      {0x0053F, "LOAD s5, 3F"},
      {0x01560, "LOAD s5, s6"},
      {0x1817F, "ADD s1, 7F"},
      {0x1FAB0, "SUBCY sA, sB"},
      {0x05230, "INPUT s2, (s3)"},
      {0x2CFFF, "OUTPUT sF, FF"},
      {0x2E03F, "STORE s0, 3F"},
      {0x071E0, "FETCH s1, (sE)"},
      {0x34000, "JUMP 000"},
      {0x35FFF, "JUMP NC, 3FF"},
      {0x354A3, "JUMP NZ, 0A3"},
      {0x31010, "CALL Z, 010"},
      {0x2A000, "RETURN"},
      {0x2B800, "RETURN C"},
      {0x20F06, "SL0 sF"},
      {0x2000C, "RR s0"},
      {0x2070A, "SRX s7"},
      {0x38001, "RETURNI ENABLE"},
      {0x38000, "RETURNI DISABLE"},
      {0x3C001, "ENABLE INTERRUPT"},
      {0x3C000, "DISABLE INTERRUPT"},
      {0x3FFFF, "INST 3FFFF"},
  };
  for (const auto& [word, text] : cases) EXPECT_EQ(Text(word), text) << HexText(word, 5);
}

TEST(Decode, NamesTheJumpAndCallTarget) {
  const DecodedStatement conditional = Decode(0x354A3);
  ASSERT_TRUE(conditional.target);
  EXPECT_EQ(*conditional.target, 0x0A3U);
  // The condition takes operand 0 in a conditional jump, which moves the address to operand 1; in
  // the unconditional CALL below it is operand 0.
  EXPECT_EQ(conditional.targetOperand, 1U);
  const DecodedStatement call = Decode(0x303FF);
  ASSERT_TRUE(call.target);
  EXPECT_EQ(*call.target, 0x3FFU);
  EXPECT_EQ(call.targetOperand, 0U);
  EXPECT_FALSE(Decode(0x2A000).target);
  EXPECT_FALSE(Decode(0x0053F).target);
}

// The reported range runs from the highest wrong bit to the lowest, including correct bits between
// them: 01235 has bits 2 and 0 wrong, and the reason names bits 2-0. For shifts, an unknown
// sub-code is reported before any single layout is blamed.
TEST(Decode, SaysWhyAWordHasNoStatement) {
  const std::map<std::uint32_t, std::string> cases = {
      {0x3A000, "no instruction has bits 17-13 = 11101"},
      {0x3E000, "no instruction has bits 17-13 = 11111"},
      {0x02000, "no instruction has bits 17-13 = 00001"},
      {0x01235, "bits 2-0 must be 000 in LOAD sX, sY"},
      {0x05238, "bit 3 must be 0 in INPUT sX, (sY)"},
      {0x0675A, "kk must be 3F or less in FETCH sX, kk"},
      {0x2E040, "kk must be 3F or less in STORE sX, kk"},
      {0x20001, "no instruction with bits 17-13 = 10000 has bits 3-0 = 0001"},
      {0x2000D, "no instruction with bits 17-13 = 10000 has bits 3-0 = 1101"},
      {0x20016, "bit 4 must be 0 in SL0 sX"},
      {0x21006, "bit 12 must be 0 in SL0 sX"},
      {0x34400, "bit 10 must be 0 in JUMP aaa"},  // no condition, yet condition bits
      {0x34CA3, "bits 11-10 must be 00 in JUMP aaa"},
      {0x2A001, "bit 0 must be 0 in RETURN"},
      {0x2B3FF, "bits 9-0 must be 0000000000 in RETURN cc"},
      {0x38002, "bit 1 must be 0 in RETURNI DISABLE"},
      {0x3C003, "bit 1 must be 0 in ENABLE INTERRUPT"},
  };
  for (const auto& [word, reason] : cases) {
    const DecodedStatement statement = Decode(word);
    EXPECT_EQ(statement.instruction, "INST") << HexText(word, 5);
    EXPECT_EQ(statement.operands[0], HexText(word, 5));
    EXPECT_EQ(statement.noEncoding, reason) << HexText(word, 5);
  }
}

}  // namespace

}  // namespace zentar::isa
