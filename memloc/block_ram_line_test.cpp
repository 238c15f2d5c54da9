#include "memloc/block_ram_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/failure.h"

namespace zentar::memloc {

namespace {

// What a line read in `pieces` gives: "-" when not taken, "failure N", or name@site.
std::string Outcome(const std::vector<std::string_view>& pieces) {
  BlockRamLineParser parser;
  for (std::string_view piece : pieces) parser.Feed(piece);
  if (!parser.IsBlockRamLine()) return "-";
  try {
    const BlockRamEntry entry = parser.TakeEntry();
    return entry.name + "@" + entry.site;
  } catch (const Failure& failed) {
    return "failure " + std::to_string(failed.number);
  }
}

// However a line is cut into pieces, including inside "inst ", the quotes and both marks,
// it reads as the whole line does.
TEST(BlockRamLineParser, PiecesReadAsTheWholeLine) {
  const struct {
    std::string line;
    std::string outcome;
  } cases[] = {
      {R"(inst "prog_rom/ram_1024_x_18" "RAMB16", placed RAMB16_X0Y3, cfg "")",
       "prog_rom/ram_1024_x_18@X0Y3"},
      {R"(inst "u1/RAMB16_S18" "RAMB16", placed RAMB16_X0Y3)", "u1/RAMB16_S18@"},
      {R"(inst RAMB16_X5Y5 "mem" "RAMB16", placed RAMB16_X2Y1,)", "mem@X2Y1"},
      {R"(inst "m" "RAMB16", placed RAMB16_X10Y99)", "m@X10Y99"},
      {R"(inst "RAMB1" 6_X1 RAMB16)", "RAMB1@"},
      {R"(inst "broken RAMB16_X0Y1)", "failure 5"},
      {R"(inst "b" "SLICE", placed SLICE_X0Y1)", "-"},
      {R"(inst  "m" RAMB1 6)", "-"},
      {R"(insT "m" RAMB16)", "-"},
      {"inst RAMB16", "failure 5"},
  };
  for (const auto& [line, outcome] : cases) {
    const std::string_view text = line;
    EXPECT_EQ(Outcome({text}), outcome) << line;
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
      EXPECT_EQ(Outcome({text.substr(0, cut), text.substr(cut)}), outcome)
          << line << " cut " << cut;
    std::vector<std::string_view> characters;
    for (std::size_t index = 0; index < text.size(); ++index)
      characters.push_back(text.substr(index, 1));
    EXPECT_EQ(Outcome(characters), outcome) << line << " character by character";
  }
}

}  // namespace

}  // namespace zentar::memloc
