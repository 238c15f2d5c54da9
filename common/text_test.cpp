/*
 * Checks the shared text helpers: trimming, searching, comparing, changing case and building
 * messages. Several tests walk a table of inputs and results and print the input on a mismatch; as
 * EXPECT checks do not stop a test, one wrong row does not hide the rows after it. Inputs gather
 * around the places where a helper changes its way of working, such as 8 characters for a
 * comparison or 64 for a name in a message. No state passes from one test to another.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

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
    // A temporary string is passed here, a const one above, so a form that may alter its argument
    // has to agree with one that may not.
    EXPECT_EQ(TrimSpaces(std::string(input)), expected) << input << " (in place)";
  }
}

TEST(FindAnyOf, FindsTheFirstOfAnyCharacter) {
  EXPECT_EQ(FindAnyOf("ab\ncd\r", "\r\n"), 2u);
  EXPECT_EQ(FindAnyOf("ab\rcd\n", "\r\n"), 2u);
  // Not finding anything gives the size of the text, here 4, not a special value; an empty set of
  // characters does the same.
  EXPECT_EQ(FindAnyOf("abcd", "\r\n"), 4u);
  EXPECT_EQ(FindAnyOf("", "\n"), 0u);
  EXPECT_EQ(FindAnyOf("abc", ""), 3u);
}

// Long texts, with the characters far apart and on both sides of every window edge.
TEST(FindAnyOf, FindsTheFirstAnywhereInALongText) {
  struct Case {
    std::size_t size, newlineAt, returnAt, first;
  };
  // No index reaches this value, so position 0 stays usable as a real place, as in the last row.
  constexpr std::size_t kNone = ~std::size_t{0};
  for (const Case& c : std::initializer_list<Case>{{10000, kNone, kNone, 10000},
                                                   {10000, 9999, kNone, 9999},
                                                   {10000, kNone, 255, 255},
                                                   {10000, 5000, 256, 256},
                                                   {10000, 767, 768, 767},
                                                   {10000, 9000, 3000, 3000},
                                                   {300, 299, 0, 0}}) {
    std::string text(c.size, 'a');
    if (c.newlineAt != kNone) text[c.newlineAt] = '\n';
    if (c.returnAt != kNone) text[c.returnAt] = '\r';
    EXPECT_EQ(FindAnyOf(text, "\r\n"), c.first) << c.newlineAt << " " << c.returnAt;
    // The set is given in reverse: the place in the text decides, not the order of the characters
    // sought.
    EXPECT_EQ(FindAnyOf(text, "\n\r"), c.first) << c.newlineAt << " " << c.returnAt;
  }
}

// A byte above 127 is seen wherever it stands: in a whole word of eight or in the bytes
// after the last one.
TEST(IsAscii, SeesAByteAbove127AnywhereInTexts) {
  // Up to 20 bytes gives texts with no whole word, one or two, and every count of leftover bytes
  // from 0 to 7.
  for (std::size_t length = 0; length <= 20; ++length) {
    std::string text(length, '\x7F');
    EXPECT_TRUE(IsAscii(text)) << length;
    for (std::size_t at = 0; at < length; ++at) {
      text[at] = '\x80';
      EXPECT_FALSE(IsAscii(text)) << length << " " << at;
      text[at] = '\xFF';
      // The view starts at the high byte, so its start moves through the string: length 20 with
      // `at` 3 checks 17 bytes.
      EXPECT_FALSE(IsAscii(std::string_view(text).substr(at))) << length << " " << at;
      // Back to an ASCII byte, or the next round would find this one instead of its own.
      text[at] = 'a';
    }
  }
  EXPECT_TRUE(IsAscii(std::string_view("abc\x80", 3))) << "nothing after the text is read";
}

TEST(SameText, ComparesShortAndLongTextsWhole) {
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {"", "", true},
      {"s0", "s0", true},
      {"s0", "s1", false},
      {"s0", "s0 ", false},
      {"abcdefgh", "abcdefgh", true},  // the longest compared here by character
      {"abcdefgh", "abcdefgX", false},
      {"abcdefghi", "abcdefghi", true},  // and the shortest compared whole
      {"abcdefghi", "Xbcdefghi", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
    // The answer may not depend on which text comes first, also when one is the other plus a
    // blank.
    EXPECT_EQ(SameText(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

TEST(IsInUpperCase, ComparesTheTextInUpperCase) {
  EXPECT_TRUE(IsInUpperCase("load", "LOAD"));
  EXPECT_TRUE(IsInUpperCase("LoAd", "LOAD"));
  EXPECT_TRUE(IsInUpperCase("sr0", "SR0"));
  EXPECT_FALSE(IsInUpperCase("loads", "LOAD"));
  EXPECT_FALSE(IsInUpperCase("LOAD", "load"));  // only the first text is upper-cased
  EXPECT_FALSE(IsInUpperCase("l0ad", "LOAD"));
}

TEST(CaseConversion, ChangesAsciiLettersOnly) {
  EXPECT_EQ(ToLowerText("PROG.ZAS"), "prog.zas");
  EXPECT_EQ(ToUpperText("load s0, 0a;x"), "LOAD S0, 0A;X");
  // The punctuation stands directly beside the letter ranges, '@' before 'A' and '[' after 'Z', so
  // a range too wide by one shows. The two high bytes differ by 0x20, as an ASCII letter pair
  // does, yet stay unchanged.
  const std::string high = "\xC4\xE4 [@`{] 09";
  EXPECT_EQ(ToUpperText(high), high);
  EXPECT_EQ(ToLowerText(high), high);
}

// A name in a message: cut short after 64 characters, the same with or without quotes.
TEST(Quoted, QuotesAndShortensAlikeWhenAppended) {
  const std::string longest(64, 'a');
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"loop", "'loop'"},
      {"", "''"},
      {longest, "'" + longest + "'"},
      {longest + "bc", "'" + longest + "...'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Quoted(c.text), c.quoted) << c.text;
    // Shortened adds the dots but no quotes: 66 characters become 64 and three dots.
    EXPECT_EQ("'" + Shortened(c.text) + "'", c.quoted) << c.text;
    std::string message = "label ";
    AppendQuoted(message, c.text);
    EXPECT_EQ(message, "label " + c.quoted) << c.text;
  }
}

// A message made of pieces comes out as the pieces one after the other, whatever their
// kinds and sizes, appended to what the text held.
TEST(AppendPieces, WritesEachPieceInTurn) {
  const std::string longest(64, 'a');
  std::string message = "at ";
  // Nothing is put between pieces, so -42 and 0 run together as "-420"; an empty text adds
  // nothing, while an empty quoted piece still adds its two quotes.
  AppendPieces(message, "line ", DecimalPiece(1326), ": ", QuotedPiece(longest + "bc"), ", ",
               std::string_view("JUMP"), " ", DecimalPiece(-42), DecimalPiece(0), "",
               QuotedPiece(""));
  EXPECT_EQ(message, "at line 1326: '" + longest + "...', JUMP -420''");

  // Longer than most messages.
  std::string twice = "both ";
  AppendPieces(twice, QuotedPiece(longest + "bc"), " and ", QuotedPiece(longest + "bc"));
  EXPECT_EQ(twice, "both '" + longest + "...' and '" + longest + "...'");

  std::string empty;
  AppendPieces(empty, std::string_view());
  EXPECT_EQ(empty, "");
  // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit integer. For
  // the same reason this value cannot be negated before its digits are made.
  AppendPieces(empty, DecimalPiece(-9223372036854775807 - 1));
  EXPECT_EQ(empty, "-9223372036854775808");
}

TEST(NumberItem, HasSignPositionAndTrailingSpace) {
  EXPECT_EQ(NumberItem(300), " 300 ");
  // Zero counts as not negative, so a blank takes the place of the sign.
  EXPECT_EQ(NumberItem(0), " 0 ");
  EXPECT_EQ(NumberItem(-1), "-1 ");
  EXPECT_EQ(NumberItem(62), " 62 ");
}

}  // namespace

}  // namespace zentar
