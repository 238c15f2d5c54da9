/*
 * Checks the way from a word to its SDR statement stage by stage: against worked vectors, a second
 * formulation of the bit placement, and literal statement texts. The second formulation sets whole
 * digits where the tested code sets single bits, so a slip in one is unlikely to be repeated in
 * the other.
 */
#include "scanload/load_vector.h"

#include <gtest/gtest.h>

#include <string>

namespace zentar::scanload {

namespace {

// The two halves of word n load at addresses 2n and 2n + 1, so word 341 takes 682 and 683.
struct WordCase {
  const char* word;
  int wordNumber;
  int evenValue;
  const char* evenVector;
  int oddValue;
  const char* oddVector;
};

TEST(LoadVectorTest, WorkedWords) {
  const WordCase cases[] = {
      {"3A5C7", 0, 0x1C7, "00000000000000000003000400010006", 0x1A5,
       "00000000000000000007000200010002"},
      {"3a5c7", 341, 0x1C7, "00020004000500020003000400010006", 0x1A5,
       "00020004000500020007000200010002"},
      {"3FFFF", 1023, 0x1FF, "00070006000700060003000600070006", 0x1FF,
       "00070006000700060007000600070006"},
      {"00000", 0, 0, "00000000000000000000000000000000", 0, "00000000000000000004000000000000"},
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(loadValue(c.word, false), c.evenValue);
    EXPECT_EQ(loadValue(c.word, true), c.oddValue);
    EXPECT_EQ(loadVector(2 * c.wordNumber, c.evenValue), c.evenVector);
    EXPECT_EQ(loadVector(2 * c.wordNumber + 1, c.oddValue), c.oddVector);
  }
}

// The first digit holds word bits 17 and 16: bit 16 goes with the even location.
TEST(LoadVectorTest, UpperBitsOfTheFirstDigit) {
  const struct {
    const char* word;
    int even;
    int odd;
  } cases[] = {
      {"0ABCD", 0x0CD, 0x0AB},
      {"1ABCD", 0x1CD, 0x0AB},
      {"2ABCD", 0x0CD, 0x1AB},
      {"3abcd", 0x1CD, 0x1AB},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(loadValue(c.word, false), c.even) << c.word;
    EXPECT_EQ(loadValue(c.word, true), c.odd) << c.word;
  }
}

// The digit table, written out on its own, as a second statement of the placement.
std::string VectorByDigitTable(int address, int value) {
  std::string digits(32, '0');
  // Positions count from 1 at the left, so 32 is the lowest digit. No digit here exceeds 7, so
  // adding to '0' is enough.
  const auto digit = [&digits](int position, int digitValue) {
    digits[position - 1] = static_cast<char>('0' + digitValue);
  };
  // The two lowest value bits sit at vector bits 1 and 2, one above the digit's lowest bit, hence
  // the doubling.
  digit(32, (value & 3) * 2);
  digit(28, value >> 2 & 7);
  digit(24, (value >> 5 & 3) * 2);
  // Value bits 7 and 8 share this digit with the lowest address bit: 1C7 at address 1 gives 3 + 4
  // = 7.
  digit(20, (value >> 7 & 3) + 4 * (address & 1));
  digit(16, (address >> 1 & 3) * 2);
  digit(12, address >> 3 & 7);
  digit(8, (address >> 6 & 3) * 2);
  digit(4, address >> 8 & 7);
  return digits;
}

// Every value at addresses whose bits alternate, and every address with such values: each
// bit is seen set and clear next to set and clear neighbours.
TEST(LoadVectorTest, AgreesWithTheDigitTable) {
  // The assertions stop at the first mismatch, since one misplaced bit would otherwise be reported
  // for thousands of pairs.
  for (int address : {0, 1, 0x2AA, 0x555, 0x7FE, 0x7FF})
    for (int value = 0; value < 512; ++value)
      ASSERT_EQ(loadVector(address, value), VectorByDigitTable(address, value))
          << "address " << address << " value " << value;
  for (int address = 0; address < kLoadAddresses; ++address)
    for (int value : {0, 0x0AA, 0x155, 0x1FF})
      ASSERT_EQ(loadVector(address, value), VectorByDigitTable(address, value))
          << "address " << address << " value " << value;
}

TEST(LoadVectorTest, Hex2CharGivesDigitsOrMark) {
  const std::string digits = "0123456789ABCDEF";
  for (int value = 0; value < 16; ++value) EXPECT_EQ(hex2char(value), digits[value]);
  // The smallest int is written as a subtraction because the literal 2147483648 does not fit a
  // 32-bit int, and the list needs one common type.
  for (int value : {-1, 16, 255, -2147483647 - 1}) EXPECT_EQ(hex2char(value), '!') << value;
}

TEST(LoadVectorTest, SdrLineLayout) {
  EXPECT_EQ(SdrLine(0, 0x1C7),
            "SDR 128 TDI (00000000000000000003000400010006) "
            "SMASK(FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF);// Output Addr =   0 Data = 1c7");
  EXPECT_EQ(SdrLine(0x7FE, 0x1FF),
            "SDR 128 TDI (00070006000700060003000600070006) "
            "SMASK(FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF);// Output Addr = 7fe Data = 1ff");
  // Short numbers are padded with blanks to three places.
  EXPECT_TRUE(SdrLine(0x2A, 0x5).ends_with("// Output Addr =  2a Data =   5"));
}

}  // namespace

}  // namespace zentar::scanload
