#include "assembler/named_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
  // Room made at once for many more: the index is made afresh, of the first of each name.
  table.reserve(5000);
  EXPECT_FALSE(table.push_back({NameOf(7), -1}));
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

// A name is hashed in blocks of its characters, in ways that differ by its length: the
// characters after a name (here different in the table and in the look-up) must never
// count.
TEST(NamedTable, EveryLengthOfNameIsFoundByItsOwnCharactersOnly) {
  const std::string stored = "abcdefghijklmnopqrstuvwxyz0123456789" + std::string(4, 'x');
  const std::string looked = "abcdefghijklmnopqrstuvwxyz0123456789" + std::string(4, 'y');
  Table table;
  for (std::size_t length = 0; length <= 36; ++length)
    EXPECT_TRUE(table.push_back({stored.substr(0, length), static_cast<int>(length)}));
  for (std::size_t length = 0; length <= 36; ++length) {
    const auto index = table.FirstIndexOf(std::string_view(looked).substr(0, length));
    ASSERT_TRUE(index.has_value()) << length;
    EXPECT_EQ(table[*index].value, static_cast<int>(length));
  }
}

}  // namespace

}  // namespace zentar::assembler
