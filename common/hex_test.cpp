/*
 * Checks reading and writing of hexadecimal digits at the edges of their ranges. Reading is tested
 * per character and over whole texts, including characters that are no digits. Writing is tested
 * for padding, for cutting to a width and for reuse of a string that already holds text.
 */
#include "common/hex.h"

#include <gtest/gtest.h>

namespace zentar {

namespace {

struct DigitCase {
  char c;
  int value;       // either case
  int upperValue;  // upper case only
};

TEST(HexDigitValue, ReadsBothCasesAndUpperHexDigitValueOnlyUpperCase) {
  // '/' and ':' stand just outside 0-9 in ASCII, '@' just before 'A' and '`' just before 'a', so a
  // range check that is off by one fails here.
  const DigitCase cases[] = {
      {'0', 0, 0},   {'9', 9, 9},   {'A', 10, 10}, {'F', 15, 15},  {'a', 10, -1},
      {'f', 15, -1}, {'G', -1, -1}, {'g', -1, -1}, {'/', -1, -1},  {':', -1, -1},
      {'@', -1, -1}, {'`', -1, -1}, {' ', -1, -1}, {'\0', -1, -1},
  };
  for (const DigitCase& c : cases) {
    EXPECT_EQ(HexDigitValue(c.c), c.value) << "'" << c.c << "'";
    EXPECT_EQ(UpperHexDigitValue(c.c), c.upperValue) << "'" << c.c << "'";
    EXPECT_EQ(IsHexDigit(c.c), c.value >= 0) << "'" << c.c << "'";
    EXPECT_EQ(IsUpperHexDigit(c.c), c.upperValue >= 0) << "'" << c.c << "'";
  }
}

TEST(HexDigits, EachDigitStandsAtItsValue) {
  ASSERT_EQ(kHexDigits.size(), 16U);
  for (int value = 0; value < 16; ++value)
    EXPECT_EQ(UpperHexDigitValue(kHexDigits[static_cast<std::size_t>(value)]), value);
}

TEST(UpperHexValue, ReadsUpperCaseDigitsAndCountsAnyOtherCharacterAsZero) {
  EXPECT_EQ(UpperHexValue(""), 0U);
  EXPECT_EQ(UpperHexValue("3FFFF"), 0x3FFFFU);
  EXPECT_EQ(UpperHexValue("0A5"), 0xA5U);
  // The 'f' adds nothing but still shifts: 3 * 16 + 0 = 0x30.
  EXPECT_EQ(UpperHexValue("3f"), 0x30U);
  EXPECT_EQ(UpperHexValue("G1"), 0x01U);
}

TEST(HexText, PadsToTheWidthAndKeepsTheLowestDigits) {
  EXPECT_EQ(HexText(0, 5), "00000");
  EXPECT_EQ(HexText(0x3FFFF, 5), "3FFFF");
  EXPECT_EQ(HexText(0xA3, 3), "0A3");
  // Digits are filled from the right, 5 and then 4; the remaining 0x123 is dropped.
  EXPECT_EQ(HexText(0x12345, 2), "45");
}

// What the text held before must not show through, longer or shorter.
TEST(HexText, PutOverAnyTextLeavesOnlyTheDigits) {
  for (const std::string before : {"", "X", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"}) {
    std::string text = before;
    PutHexText(text, 0xA3, 3);
    EXPECT_EQ(text, "0A3") << before;
    // The string now holds three characters, so this call must also shorten it.
    PutHexText(text, 0x12345, 2);
    EXPECT_EQ(text, "45") << before;
  }
}

}  // namespace

}  // namespace zentar
