#include "scanload/record_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentar::scanload {

namespace {

using Line = RecordFinder::Line;

// Each line goes in whole and one character at a time: pieces may end anywhere.
Line Judge(const std::string& line, chain::ChainDescription* found = nullptr) {
  RecordFinder whole, byCharacter;
  whole.Add(line);
  for (const char c : line) byCharacter.Add(std::string(1, c));
  const Line judged = whole.EndLine();
  EXPECT_EQ(byCharacter.EndLine(), judged) << line;
  if (found != nullptr) *found = whole.chain();
  return judged;
}

TEST(RecordFinderTest, TellsRecordsDamagedRecordsAndOtherLines) {
  const std::string start(chain::kRecordStart);
  chain::ChainDescription found;
  EXPECT_EQ(Judge(start + " 8 6 [14] 5", &found), Line::kRecord);
  EXPECT_EQ(found.lengths, (std::vector<std::int32_t>{8, 6, 14, 5}));
  EXPECT_EQ(found.fpga, 2u);

  EXPECT_EQ(Judge(start + " 8 6 14 5"), Line::kDamaged);
  EXPECT_EQ(Judge(start), Line::kDamaged);
  // Longer than any record can be: judged without keeping it all.
  EXPECT_EQ(Judge(start + " [6]" + std::string(100000, ' ')), Line::kDamaged);
  for (const std::string& other :
       {std::string(), std::string("// IR of device 1 is 8"), start.substr(0, 20),
        " " + start + " [6]", std::string("SIR 6 TDI (02) SMASK (3f);")})
    EXPECT_EQ(Judge(other), Line::kOther) << other;
}

// After each line end the next line is judged afresh.
TEST(RecordFinderTest, EveryLineStartsAnew) {
  RecordFinder finder;
  finder.Add("// Chain");
  EXPECT_EQ(finder.EndLine(), Line::kOther);
  finder.Add("TRST OFF;");
  EXPECT_EQ(finder.EndLine(), Line::kOther);
  finder.Add(std::string(chain::kRecordStart) + " [10]");
  EXPECT_EQ(finder.EndLine(), Line::kRecord);
  EXPECT_EQ(finder.chain().lengths, (std::vector<std::int32_t>{10}));
}

}  // namespace

}  // namespace zentar::scanload
