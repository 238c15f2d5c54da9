#include "assembler/register_name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zentar::assembler {

namespace {

TEST(RegisterNameTable, DefaultNamesAreFoundExactlyAsWritten) {
  const RegisterNameTable table;
  const std::vector<std::pair<std::string, int>> cases = {
      {"s0", 0},   {"s9", 9}, {"sA", 10}, {"sF", 15}, {"sa", -1},  {"S0", -1},
      {"s10", -1}, {"0", -1}, {"s", -1},  {"", -1},   {"xs0", -1},
  };
  for (const auto& [name, number] : cases) EXPECT_EQ(table.NumberOf(name), number) << name;
  EXPECT_EQ(table[12], "sC");
}

// Each step renames a register; afterwards every listed name must be found at its
// register, or nowhere (-1).
TEST(RegisterNameTable, RenamesMoveANameAndLeaveTheOthersFound) {
  struct Step {
    std::size_t number;
    std::string newName;
    std::vector<std::pair<std::string, int>> lookUps;
  };
  const std::vector<Step> steps = {
      {3, "count", {{"count", 3}, {"s3", -1}, {"s2", 2}, {"s4", 4}}},
      // Ends like s1 does: both are found.
      {5, "total1", {{"total1", 5}, {"s1", 1}, {"s5", -1}, {"count", 3}}},
      // Two names with one last character, then one of them renamed again: the other stays.
      {7, "amount", {{"amount", 7}, {"count", 3}}},
      {3, "index", {{"index", 3}, {"count", -1}, {"amount", 7}}},
      {7, "s7", {{"s7", 7}, {"amount", -1}, {"index", 3}}},
      // A character above 127 at the end.
      {9, "caf\xC3\xA9", {{"caf\xC3\xA9", 9}, {"cafe", -1}, {"s9", -1}}},
  };
  RegisterNameTable table;
  for (const Step& step : steps) {
    table.Rename(step.number, step.newName);
    EXPECT_EQ(table[step.number], step.newName);
    for (const auto& [name, number] : step.lookUps)
      EXPECT_EQ(table.NumberOf(name), number) << name << " after renaming s" << step.number;
  }
}

// A name two registers share, as a table set up by hand may hold, is the lower one's.
TEST(RegisterNameTable, ASharedNameIsTheLowerRegisters) {
  RegisterNameTable table;
  table.Rename(12, "acc");
  table.Rename(4, "acc");
  EXPECT_EQ(table.NumberOf("acc"), 4);
  table.Rename(4, "s4");
  EXPECT_EQ(table.NumberOf("acc"), 12);
}

}  // namespace

}  // namespace zentar::assembler
