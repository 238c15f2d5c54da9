#include "assembler/suggestion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/every_line.h"

namespace zentar::assembler {

namespace {

TEST(EditDistance, CountsEditsUpToTheLimit) {
  const struct {
    std::string_view first, second;
    int expected;
  } cases[] = {
      {"get_char", "get_char", 0},
      {"gte_char", "get_char", 1},  // neighbours swapped
      {"loop", "Loop", 1},
      {"loop", "lop", 1},
      {"loop", "loops", 1},
      {"count", "cnt", 2},
      {"delay", "dealy1", 2},
      {"abc", "xyz", 3},  // beyond the limit of 2
      {"a", "abcd", 3},
      {"", "ab", 2},
      {"", "", 0},
      {"ca", "abc", 3},  // a swapped pair is not edited again
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditDistance(c.first, c.second, 2), c.expected) << c.first << " / " << c.second;
}

std::vector<std::string> EveryText(std::string_view alphabet, std::size_t longest) {
  std::vector<std::string> texts;
  test_support::ForEveryLine(alphabet, 0, longest,
                             [&texts](std::string_view text) { texts.emplace_back(text); });
  return texts;
}

// The edits counted the plain way, the whole table filled: the count the cut-down table
// (a band around the diagonal, the common start and end left out) must give.
int EditsCountedInFull(std::string_view first, std::string_view second) {
  std::vector<std::vector<int>> table(first.size() + 1, std::vector<int>(second.size() + 1));
  for (std::size_t row = 0; row <= first.size(); ++row) table[row][0] = static_cast<int>(row);
  for (std::size_t column = 0; column <= second.size(); ++column)
    table[0][column] = static_cast<int>(column);
  for (std::size_t row = 1; row <= first.size(); ++row)
    for (std::size_t column = 1; column <= second.size(); ++column) {
      const int change = first[row - 1] == second[column - 1] ? 0 : 1;
      int& cell = table[row][column];
      cell = std::min({table[row - 1][column] + 1, table[row][column - 1] + 1,
                       table[row - 1][column - 1] + change});
      if (row > 1 && column > 1 && first[row - 1] == second[column - 2] &&
          first[row - 2] == second[column - 1])
        cell = std::min(cell, table[row - 2][column - 2] + 1);
    }
  return table[first.size()][second.size()];
}

// Every pair of texts of up to 5 characters from three letters, at limits 1 to 3.
TEST(EditDistance, CountsAsTheWholeTableDoesForEveryPairOfShortTexts) {
  const std::vector<std::string> texts = EveryText("abc", 5);
  for (const std::string& first : texts)
    for (const std::string& second : texts) {
      const int full = EditsCountedInFull(first, second);
      for (int limit = 1; limit <= 3; ++limit)
        ASSERT_EQ(EditDistance(first, second, limit), std::min(full, limit + 1))
            << first << " / " << second << " at " << limit;
    }
}

TEST(EditDistance, LongTextsStayCheap) {
  const std::string megabyte(1 << 20, 'x');
  std::string changed = megabyte;
  changed[500000] = 'y';
  EXPECT_EQ(EditDistance(megabyte, changed, 2), 1);
  EXPECT_EQ(EditDistance(megabyte, megabyte + "yyy", 2), 3);
  // Changed at both ends, so that the whole length is compared: either side of the size
  // whose rows are kept on the stack, and far beyond.
  for (const std::size_t length : {63, 64, 65, 66, 1 << 20}) {
    const std::string middle(length - 2, 'x');
    EXPECT_EQ(EditDistance("a" + middle + "b", "c" + middle + "d", 2), 2) << length;
    EXPECT_EQ(EditDistance("a" + middle + "b", "c" + middle + "de", 2), 3) << length;
    EXPECT_EQ(EditDistance("a" + middle + "b", "b" + middle + "a", 1), 2) << length;
  }
}

TEST(NearestName, OneClearSuggestionOrNone) {
  const std::vector<std::string_view> labels = {"get_char", "put_char", "main", "loop", "Loop2"};
  const struct {
    std::string_view typed;
    std::vector<std::string_view> candidates;
    std::string expected;
  } cases[] = {
      {"gte_char", labels, "get_char"},
      {"put_chr", labels, "put_char"},
      {"mian", labels, "main"},
      {"ut_char", labels, "put_char"},    // put_char one edit away, get_char two
      {"xyz", labels, ""},                // nothing within two edits
      {"Loop", labels, ""},               // loop and Loop2 both one edit away: a tie
      {"main", labels, ""},               // the name itself is not suggested
      {"x", {"s0", "s1", "s2"}, ""},      // all equally near
      {"lop", {"loop", "loop"}, "loop"},  // the same name twice is no tie
      {"lop", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestName(c.typed, c.candidates), c.expected) << c.typed;
}

TEST(LikelySlipFor, AsNearAsTheNameIsLong) {
  const struct {
    std::string_view typed;
    std::vector<std::string_view> candidates;
    std::string expected;
  } cases[] = {
      {"k2", {"k1"}, ""},  // a name of two characters only as itself
      {"zz", {"k1"}, ""},
      {"cn", {"cnt"}, "cnt"},  // one edit from three to five characters
      {"cxx", {"cnt"}, ""},
      {"wlak", {"walk"}, "walk"},
      {"wak", {"walk"}, "walk"},
      {"wa", {"walk"}, ""},
      {"bad_nam", {"bad-name"}, "bad-name"},  // two from six on
      {"bad_name", {"bad-name"}, "bad-name"},
      {"bdd_nam", {"bad-name"}, ""},
      {"coutn", {"count", "mount"}, "count"},
      {"ount", {"count", "mount"}, ""},  // a tie
      {"bad-name", {"bad-name"}, ""},    // the name itself is not a slip
  };
  for (const auto& c : cases)
    EXPECT_EQ(LikelySlipFor(c.typed, c.candidates), c.expected) << c.typed;
}

// A name within two edits is suggested whichever characters it holds, also where two of
// them ('a' and '!', 'b' and '"') are told apart only beyond their low six bits.
TEST(NearestName, EveryNameWithinTwoEditsIsFoundAmongShortTexts) {
  const std::vector<std::string> texts = EveryText("abcd!\"", 3);
  for (const std::string& typed : texts)
    for (const std::string& candidate : texts) {
      const bool near = typed != candidate && EditsCountedInFull(typed, candidate) <= 2;
      ASSERT_EQ(NearestName(typed, {candidate}), near ? candidate : "")
          << typed << " / " << candidate;
    }
}

}  // namespace

}  // namespace zentar::assembler
