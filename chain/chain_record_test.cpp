#include "chain/chain_record.h"

#include <gtest/gtest.h>

#include <string>

namespace zentar::chain {

namespace {

const std::string kStart(kRecordStart);

TEST(ChainRecordTest, LineListsTheLengthsFromTdiWithTheFpgaInBrackets) {
  struct LineCase {
    ChainDescription chain;
    std::string line;
  };
  const LineCase cases[] = {
      {{{6}, 0}, kStart + " [6]"},
      {{{8, 6, 14, 5}, 2}, kStart + " 8 6 [14] 5"},
      {{{10, 4, 16, 7}, 0}, kStart + " [10] 4 16 7"},
      {{{32, 3, 6}, 2}, kStart + " 32 3 [6]"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(RecordLine(c.chain), c.line);
    const auto read = ReadRecordLine(c.line);
    ASSERT_TRUE(read) << c.line;
    EXPECT_EQ(read->lengths, c.chain.lengths) << c.line;
    EXPECT_EQ(read->fpga, c.chain.fpga) << c.line;
  }
  // Blanks and tabs between the numbers, or after them, do not matter.
  const auto spaced = ReadRecordLine(kStart + "\t8  [14]\t 5  ");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(spaced->lengths, (std::vector<std::int32_t>{8, 14, 5}));
  EXPECT_EQ(spaced->fpga, 1u);
}

TEST(ChainRecordTest, DamagedLinesDescribeNoChain) {
  const std::string refused[] = {
      kStart,                      // no device at all
      kStart + " 8 6 5",           // no FPGA
      kStart + " [8] [6]",         // two
      kStart + " 8 [0] 5",         // lengths 1 to 4096
      kStart + " 8 [6] 4097",      //
      kStart + " 08 [6]",          // leading zeros are not written
      kStart + " 8 [6] x",         // other text
      kStart + " 8,[6]",           //
      kStart + " 8 [ 6 ]",         //
      kStart + " 8 [6] -5",        //
      kStart + " 8 [6] 99999999",  // would overflow if read on
      "// Chain check: 8 [6]",     // another start
  };
  for (const std::string& line : refused) EXPECT_FALSE(ReadRecordLine(line)) << line;
}

// The largest chain there can be fits the longest line, and one device more on either side
// is refused.
TEST(ChainRecordTest, EachSideHoldsAtMostTheLimit) {
  ChainDescription largest;
  largest.lengths.assign(2 * kMostDevicesOnASide + 1, kLongestInstruction);
  largest.fpga = kMostDevicesOnASide;
  const std::string line = RecordLine(largest);
  EXPECT_EQ(line.size(), kLongestRecordLine);
  const auto read = ReadRecordLine(line);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->lengths.size(), largest.lengths.size());
  EXPECT_EQ(read->fpga, largest.fpga);

  ChainDescription oneMore = largest;
  oneMore.lengths.push_back(4);
  EXPECT_FALSE(ReadRecordLine(RecordLine(oneMore)));
  // A side of one device more than the limit, the other side empty.
  ChainDescription longBefore{std::vector<std::int32_t>(kMostDevicesOnASide + 2, 8),
                              std::size_t{kMostDevicesOnASide} + 1};
  EXPECT_FALSE(ReadRecordLine(RecordLine(longBefore)));
  ChainDescription longAfter{std::vector<std::int32_t>(kMostDevicesOnASide + 2, 8), 0};
  EXPECT_FALSE(ReadRecordLine(RecordLine(longAfter)));
  longAfter.lengths.pop_back();
  EXPECT_TRUE(ReadRecordLine(RecordLine(longAfter)));
}

}  // namespace

}  // namespace zentar::chain
