#include "assembler/named_table.h"

#include <gtest/gtest.h>

#include <string>

namespace zentar::assembler {

namespace {

struct Entry {
  std::string name;
  int value = 0;
};
using Table = NamedTable<Entry, &Entry::name>;

// "n7". Built by appending: g++ 12 warns falsely (-Wrestrict) on "n" + text in Release.
std::string NameOf(int number) {
  std::string name = "n";
  name += std::to_string(number);
  return name;
}

// The index looks at the entries' own names: it must find them after the entries have
// moved to larger storage (short names live inside the string, so they move too) and,
// in a copy, find the copy's entries.
TEST(NamedTable, FindsTheFirstOfEachNameWhereverTheEntriesMoved) {
  Table table;
  for (int number = 0; number < 300; ++number) {
    EXPECT_TRUE(table.push_back({NameOf(number), number}));
    EXPECT_FALSE(table.push_back({NameOf(number / 2), -1})) << number;
  }
  const std::string longName(100, 'x');
  EXPECT_TRUE(table.push_back({longName, 7}));
  Table copy = table;
  table.clear();
  for (int number = 0; number < 300; ++number) {
    const auto index = copy.FirstIndexOf(NameOf(number));
    ASSERT_TRUE(index.has_value()) << number;
    EXPECT_EQ(copy[*index].value, number);
  }
  EXPECT_EQ(copy[*copy.FirstIndexOf(longName)].value, 7);
  EXPECT_FALSE(copy.FirstIndexOf("n300").has_value());
  EXPECT_FALSE(table.FirstIndexOf("n1").has_value());
  EXPECT_EQ(table.size(), 0U);
}

}  // namespace

}  // namespace zentar::assembler
