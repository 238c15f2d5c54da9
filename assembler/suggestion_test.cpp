#include "assembler/suggestion.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(EditDistance, LongTextsStayCheap) {
  const std::string megabyte(1 << 20, 'x');
  std::string changed = megabyte;
  changed[500000] = 'y';
  EXPECT_EQ(EditDistance(megabyte, changed, 2), 1);
  EXPECT_EQ(EditDistance(megabyte, megabyte + "yyy", 2), 3);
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

}  // namespace

}  // namespace zentar::assembler
