/*
 * Checks the digits chosen for a bit count in three ways: a table of small cases, a comparison
 * with 64-bit arithmetic, and one count too long to spell out. Spelled() turns a field into text
 * for the first two; the third looks at the parts of the field directly.
 */
#include "chainprep/digit_fields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zentar::chainprep {

namespace {

// The digits a field stands for, spelled out.
std::string Spelled(const DigitField& field) {
  return std::string(field.lead) +
         std::string(static_cast<std::size_t>(field.repeatCount), field.repeated);
}

struct DigitCase {
  std::int64_t bits;
  const char* zeros;
  const char* mask;
};

TEST(DigitFieldsTest, ZeroAndMaskDigitsForBitCounts) {
  // The cases sit around multiples of 4, where a digit is added: 4 bits need one digit, 5 need
  // two.
  const DigitCase cases[] = {
      {-5, "", ""},         {0, "", ""},
      {1, "0", "1"},        {2, "0", "3"},
      {3, "0", "7"},        {4, "0", "F"},
      {5, "00", "1F"},      {6, "00", "3F"},
      {8, "00", "FF"},      {9, "000", "1FF"},
      {10, "000", "3FF"},   {14, "0000", "3FFF"},
      {16, "0000", "FFFF"}, {17, "00000", "1FFFF"},
  };
  for (const DigitCase& c : cases) {
    EXPECT_EQ(Spelled(zeroDigits(c.bits)), c.zeros) << c.bits << " bits";
    EXPECT_EQ(Spelled(maskDigits(c.bits)), c.mask) << c.bits << " bits";
  }
}

// The mask is 2^n - 1 written in hexadecimal: check the digit rule against arithmetic.
TEST(DigitFieldsTest, MaskIsAllOnesValueInHexadecimal) {
  // Stops at 63 because shifting a 64-bit value by 64 is undefined.
  for (int bits = 1; bits <= 63; ++bits) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%llX", (1ULL << bits) - 1);
    EXPECT_EQ(Spelled(maskDigits(bits)), expected) << bits << " bits";
    EXPECT_EQ(Spelled(zeroDigits(bits)), std::string((bits + 3) / 4, '0')) << bits << " bits";
  }
}

TEST(DigitFieldsTest, VeryLongFieldIsDescribedWithoutBuildingIt) {
  // The count exceeds 32 bits, and spelling the field out would take a gigabyte.
  const DigitField field = maskDigits(4'000'000'003);
  EXPECT_EQ(field.lead, "7");
  EXPECT_EQ(field.repeated, 'F');
  EXPECT_EQ(field.repeatCount, 1'000'000'000);
}

}  // namespace

}  // namespace zentar::chainprep
