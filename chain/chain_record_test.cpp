#include "chain/chain_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentar::chain {

namespace {

// A record line: the start, then `rest`.
std::string Record(std::string_view rest) {
  std::string line(kRecordStart);
  line += rest;
  return line;
}

TEST(ChainRecordTest, LineListsTheLengthsFromTdiWithTheFpgaInBrackets) {
  struct LineCase {
    std::vector<std::int32_t> lengths;
    std::size_t fpga;
    std::string_view rest;  // of the line, after the start
  };
  const LineCase cases[] = {
      {{6}, 0, " [6]"},
      {{8, 6, 14, 5}, 2, " 8 6 [14] 5"},
      {{10, 4, 16, 7}, 0, " [10] 4 16 7"},
      {{32, 3, 6}, 2, " 32 3 [6]"},
  };
  for (const LineCase& c : cases) {
    const ChainDescription chain{c.lengths, c.fpga};
    const std::string line = Record(c.rest);
    EXPECT_EQ(RecordLine(chain), line);
    const auto read = ReadRecordLine(line);
    ASSERT_TRUE(read) << line;
    EXPECT_EQ(read->lengths, c.lengths) << line;
    EXPECT_EQ(read->fpga, c.fpga) << line;
  }
  // Blanks and tabs between the numbers, or after them, do not matter.
  const auto spaced = ReadRecordLine(Record("\t8  [14]\t 5  "));
  ASSERT_TRUE(spaced);
  EXPECT_EQ(spaced->lengths, (std::vector<std::int32_t>{8, 14, 5}));
  EXPECT_EQ(spaced->fpga, 1u);
}

TEST(ChainRecordTest, DamagedLinesDescribeNoChain) {
  const std::string refused[] = {
      Record(""),                 // no device at all
      Record(" 8 6 5"),           // no FPGA
      Record(" [8] [6]"),         // two
      Record(" 8 [0] 5"),         // lengths 1 to 4096
      Record(" 8 [6] 4097"),      //
      Record(" 08 [6]"),          // leading zeros are not written
      Record(" 8 [6] x"),         // other text
      Record(" 8,[6]"),           //
      Record(" 8 [ 6 ]"),         //
      Record(" 8 [6] -5"),        //
      Record(" 8 [6] 99999999"),  // would overflow if read on
      "// Chain check: 8 [6]",    // another start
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
