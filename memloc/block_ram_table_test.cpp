#include "memloc/block_ram_table.h"

#include <gtest/gtest.h>

#include <string>

#include "common/failure.h"

namespace zentar::memloc {

namespace {

// The worked line: the type "RAMB16" is followed by a quote, the site mark by X0Y3.
const std::string kWorkedLine =
    R"(inst "prog_rom/ram_1024_x_18" "RAMB16", placed RAMB16_X0Y3, cfg "PORTA_ATTR::1024X18")";

int FailureOf(std::string_view line) {
  try {
    ParseBlockRamLine(line);
  } catch (const Failure& failed) {
    return failed.number;
  }
  return 0;
}

TEST(IsBlockRamLine, TakesOnlyInstLinesNamingRamb16) {
  const struct {
    std::string line;
    bool taken;
  } cases[] = {
      {kWorkedLine, true},
      {" " + kWorkedLine, false},                              // a blank before inst
      {"INST" + kWorkedLine.substr(4), false},                 // upper-case INST
      {R"(inst "u1/reg" "SLICE", placed SLICE_X1Y1)", false},  // no RAMB16
      {R"(inst "m" "ramb16", placed ramb16_X0Y1)", false},     // lower-case ramb16
      {"inst\t\"m\" \"RAMB16\"", false},                       // a TAB is not the blank after inst
      {"inst RAMB16", true},                                   // RAMB16 anywhere, quotes or not
      {"inst ", false},                                        // five characters are not enough
      {"", false},
  };
  for (const auto& [line, taken] : cases) EXPECT_EQ(IsBlockRamLine(line), taken) << line;
}

TEST(ParseBlockRamLine, TakesNameBetweenFirstQuotesAndSiteAfterFirstMark) {
  const struct {
    std::string line;
    std::string name, site;
  } cases[] = {
      {kWorkedLine, "prog_rom/ram_1024_x_18", "X0Y3"},
      // The site runs to the very end of the line.
      {R"(inst "u1/rom" "RAMB16", placed RAMB16_X1Y12)", "u1/rom", "X1Y12"},
      // The first mark after the opening quote is inside the name: S is no site character.
      {R"(inst "u1/RAMB16_S18" "RAMB16", placed RAMB16_X0Y3, cfg "")", "u1/RAMB16_S18", ""},
      // A mark before the name's opening quote does not count.
      {R"(inst RAMB16_X5Y5 "mem" "RAMB16", placed RAMB16_X2Y1,)", "mem", "X2Y1"},
      // No mark after the opening quote at all: the site stays empty.
      {R"(inst "mem" "RAMB16", placed BRAM)", "mem", ""},
      // Only X, Y and digits belong to a site.
      {R"(inst "m" "RAMB16", placed RAMB16_X10Y99z)", "m", "X10Y99"},
      {R"(inst "" "RAMB16", placed RAMB16_X0Y0)", "", "X0Y0"},
  };
  for (const auto& [line, name, site] : cases) {
    const BlockRamEntry entry = ParseBlockRamLine(line);
    EXPECT_EQ(entry.name, name) << line;
    EXPECT_EQ(entry.site, site) << line;
  }
}

TEST(ParseBlockRamLine, FewerThanTwoQuotesIsFailure5) {
  EXPECT_EQ(FailureOf("inst RAMB16_X0Y3 placed"), 5);
  EXPECT_EQ(FailureOf(R"(inst "mem RAMB16_X0Y3 placed)"), 5);
  EXPECT_EQ(FailureOf(R"(inst "mem" RAMB16_X0Y3)"), 0);
}

TEST(BlockRamTable, HoldsExactly1000EntriesInOrder) {
  BlockRamTable table;
  for (int number = 1; number <= 1000; ++number)
    table.AddFromLine("inst \"ram" + std::to_string(number) + "\" RAMB16_X0Y" +
                      std::to_string(number));
  ASSERT_EQ(table.Count(), 1000u);
  EXPECT_EQ(table.Entry(1).name, "ram1");
  EXPECT_EQ(table.Entry(1000).name, "ram1000");
  EXPECT_EQ(table.Entry(1000).site, "X0Y1000");

  // The 1001st is out of limits before its text is looked at, even a broken one.
  for (const std::string& line : {kWorkedLine, std::string("inst RAMB16")}) {
    try {
      table.AddFromLine(line);
      ADD_FAILURE() << "a 1001st entry was taken";
    } catch (const Failure& failed) {
      EXPECT_EQ(failed.number, failure::kOutOfLimits);
    }
  }
  EXPECT_EQ(table.Count(), 1000u);
}

}  // namespace

}  // namespace zentar::memloc
