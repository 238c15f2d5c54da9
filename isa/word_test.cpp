/*
 * Checks both directions of the word conversion at the edges of the 18-bit range.
 */
#include "isa/word.h"

#include <gtest/gtest.h>

namespace zentar::isa {

namespace {

// An empty word means that the text must be refused.
struct WordCase {
  std::string_view text;
  std::optional<std::uint32_t> word;
};

TEST(ReadWord, FiveDigitsOfEitherCaseUpTo3FFFF) {
  // 3FFFF and 40000 stand on either side of the limit; the others vary case, length and stray
  // characters.
  const WordCase cases[] = {
      {"00000", 0},
      {"3FFFF", 0x3FFFF},
      {"3ffff", 0x3FFFF},
      {"1aB2c", 0x1AB2C},
      {"40000", std::nullopt},
      {"FFFFF", std::nullopt},
      {"0000", std::nullopt},
      {"000000", std::nullopt},
      {"0000G", std::nullopt},
      {" 0000", std::nullopt},
      {"", std::nullopt},
      {"-0001", std::nullopt},
  };
  for (const WordCase& c : cases) EXPECT_EQ(ReadWord(c.text), c.word) << c.text;
}

TEST(WordText, FiveUpperCaseDigits) {
  EXPECT_EQ(WordText(0), "00000");
  EXPECT_EQ(WordText(0x3AB2C), "3AB2C");
  EXPECT_EQ(WordText(0x7FFFF), "3FFFF");  // only the word's 18 bits
}

}  // namespace

}  // namespace zentar::isa
