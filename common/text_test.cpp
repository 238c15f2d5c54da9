#include "common/text.h"

#include <gtest/gtest.h>

namespace zentar {

namespace {

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(TrimSpaces, RemovesSpacesAtBothEndsOnly) {
  const TextCase cases[] = {
      {"  a b  ", "a b"}, {"\ta b ", "\ta b"}, {"     ", ""},    {"", ""},
      {"x", "x"},         {" x\t", "x\t"},     {"a  b", "a  b"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(TrimSpaces(input), expected) << input;
    EXPECT_EQ(TrimSpaces(std::string(input)), expected) << input << " (in place)";
  }
}

TEST(FindAnyOf, FindsTheFirstOfAnyCharacter) {
  EXPECT_EQ(FindAnyOf("ab\ncd\r", "\r\n"), 2u);
  EXPECT_EQ(FindAnyOf("ab\rcd\n", "\r\n"), 2u);
  EXPECT_EQ(FindAnyOf("abcd", "\r\n"), 4u);
  EXPECT_EQ(FindAnyOf("", "\n"), 0u);
  EXPECT_EQ(FindAnyOf("abc", ""), 3u);
}

TEST(CaseConversion, ChangesAsciiLettersOnly) {
  EXPECT_EQ(ToLowerText("PROG.ZAS"), "prog.zas");
  EXPECT_EQ(ToUpperText("load s0, 0a;x"), "LOAD S0, 0A;X");
  const std::string high = "\xC4\xE4 [@`{] 09";
  EXPECT_EQ(ToUpperText(high), high);
  EXPECT_EQ(ToLowerText(high), high);
}

TEST(NumberItem, HasSignPositionAndTrailingSpace) {
  EXPECT_EQ(NumberItem(300), " 300 ");
  EXPECT_EQ(NumberItem(0), " 0 ");
  EXPECT_EQ(NumberItem(-1), "-1 ");
  EXPECT_EQ(NumberItem(62), " 62 ");
}

}  // namespace

}  // namespace zentar
