#include "memloc/ram_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentar::memloc {

namespace {

using Lines = std::vector<std::string>;

TEST(RamListLine, PadsToFourteenColumnZonesInFileAndOnConsole) {
  const struct {
    std::size_t number;
    BlockRamEntry entry;
    std::string line;
  } cases[] = {
      {1, {"prog_rom/ram_1024_x_18", "X0Y3"}, " 1 )          prog_rom/ram_1024_x_18      X0Y3"},
      {12, {"u1/rom", "X1Y12"}, " 12 )         u1/rom        X1Y12"},
      // A name that ends on a zone edge gets a whole zone of blanks.
      {4, {"abcdefghijklmn", "X2Y5"}, " 4 )          abcdefghijklmn              X2Y5"},
      {1000, {"m", "X0Y0"}, " 1000 )       m             X0Y0"},
  };
  for (const auto& [number, entry, line] : cases) {
    EXPECT_EQ(RamListFileLine(number, entry), line);
    EXPECT_EQ(RamListConsoleLines(number, entry), Lines{line});
  }
}

TEST(RamListLine, SixtyCharacterNameWrapsOnlyOnTheConsole) {
  const std::string name(60, 'n');
  const BlockRamEntry entry{name, "X0Y3"};
  // 14 + 60 = 74: the file line goes on to the zone at 84.
  EXPECT_EQ(RamListFileLine(1, entry), " 1 )          " + name + std::string(10, ' ') + "X0Y3");
  // On the screen the zone at 84 leaves no room before column 80.
  EXPECT_EQ(RamListConsoleLines(1, entry), (Lines{" 1 )          " + name, "X0Y3"}));
}

TEST(RamListLine, ConsoleStartsAnItemThatDoesNotFitOnANewLine) {
  // 14 + 41 = 55: the next zone is 56, which still leaves 24 columns.
  const std::string name41(41, 'a');
  EXPECT_EQ(RamListConsoleLines(2, {name41, "X1Y1"}), Lines{" 2 )          " + name41 + " X1Y1"});
  // 14 + 42 = 56, a zone edge: the next zone is 70, which leaves only 10 columns.
  const std::string name42(42, 'a');
  EXPECT_EQ(RamListConsoleLines(2, {name42, "X1Y1"}), (Lines{" 2 )          " + name42, "X1Y1"}));
  // A name too long for the rest of the line starts a line of its own (the blanks
  // before it stay where the screen put them), and a name that fills the width ends it.
  const std::string name70(70, 'b');
  EXPECT_EQ(RamListConsoleLines(3, {name70, "X1Y1"}), (Lines{" 3 )          ", name70, "X1Y1"}));
  const std::string name80(80, 'c');
  EXPECT_EQ(RamListConsoleLines(3, {name80, "X1Y1"}), (Lines{" 3 )          ", name80, "X1Y1"}));
  const std::string name100(100, 'd');
  EXPECT_EQ(RamListConsoleLines(3, {name100, "X1Y1"}), (Lines{" 3 )          ", name100, "X1Y1"}));
  // 14 + 66 = 80 exactly: still on the first line, and the site on the next.
  const std::string name66(66, 'e');
  EXPECT_EQ(RamListConsoleLines(5, {name66, "X1Y1"}), (Lines{" 5 )          " + name66, "X1Y1"}));
}

// The site ends the line: an empty site after a broken-off line leaves an empty line.
TEST(RamListLine, AnEmptySiteEndsALineOfItsOwnOnTheConsole) {
  const std::string name42(42, 'a');
  const std::string name80(80, 'c');
  const std::string name41(41, 'a');
  const struct {
    BlockRamEntry entry;
    Lines expected;
  } cases[] = {
      {{name42, ""}, {" 2 )          " + name42, ""}},        // the zone move broke the line
      {{name80, ""}, {" 2 )          ", name80, ""}},         // the name filled its line
      {{name41, ""}, {" 2 )          " + name41 + " "}},      // the site's zone is on the line
      {{"", ""}, {" 2 )          " + std::string(14, ' ')}},  // an empty name takes its zone
  };
  for (const auto& test : cases)
    EXPECT_EQ(RamListConsoleLines(2, test.entry), test.expected) << test.entry.name.size();
}

}  // namespace

}  // namespace zentar::memloc
