#include "scanload/chain_check.h"

#include <gtest/gtest.h>

#include <string>

namespace zentar::scanload {

namespace {

const std::string kComment =
    "// A player stops at these two scans unless the board has the chain recorded above\r\n";

const std::string kJudged =
    "// Players that queue their scans judge them here, before anything is loaded\r\n"
    "TRST OFF;\r\n";

std::string CheckOf(const chain::ChainDescription& chain) {
  std::string text;
  WriteChainCheck(chain, [&text](std::string_view piece) { text += piece; });
  return text;
}

// The fields worked out bit by bit, most significant first. For 8 6 [14] 5: TDI is 40 ones
// and a 0; TDO is the margin 1111111 0, then per device from TDI zeros and a final 1
// (00000001 000001 00000000000001 00001); MASK the margin's eight ones, then per device
// zeros and 11. The data scan is 4 devices and 8 bits more: a 1 shifted in first must come
// out after the four BYPASS bits.
TEST(ChainCheckTest, FieldsPutEachDevicesCaptureAtItsPlace) {
  struct CheckCase {
    chain::ChainDescription chain;
    std::string statements;
  };
  const CheckCase cases[] = {
      {{{8, 6, 14, 5}, 2},
       "SIR 41 TDI(1FFFFFFFFFE) TDO(1FC02080021) MASK(1FE06180063);\r\n"
       "SDR 12 TDI(001) TDO(010) MASK(FFF);\r\n"},
      {{{6}, 0},
       "SIR 14 TDI(3FFE) TDO(3F81) MASK(3FC3);\r\n"
       "SDR 9 TDI(001) TDO(002) MASK(1FF);\r\n"},
      // A register of one bit captures only the 1.
      {{{1, 2}, 1},
       "SIR 11 TDI(7FE) TDO(7F5) MASK(7FF);\r\n"
       "SDR 10 TDI(001) TDO(004) MASK(3FF);\r\n"},
  };
  for (const CheckCase& c : cases) EXPECT_EQ(CheckOf(c.chain), kComment + c.statements + kJudged);
}

// The largest chain gives fields of millions of digits, handed on in pieces: each field has
// its full width and the capture of every device. The data scan's 8201 bits start with a
// digit of one bit, so its marker 1, the eighth bit from the top, is the 2 of "002".
TEST(ChainCheckTest, LargestChainGivesWholeFields) {
  chain::ChainDescription largest;
  largest.lengths.assign(2 * chain::kMostDevicesOnASide + 1, chain::kLongestInstruction);
  largest.fpga = chain::kMostDevicesOnASide;
  const std::string text = CheckOf(largest);
  const std::int64_t bits = std::int64_t{8193} * 4096 + kMarginBits;  // 33,558,536
  const std::size_t digits = static_cast<std::size_t>(bits / 4);      // a multiple of 4
  // Each device of 4096 bits is 1024 digits: "000...001" in TDO, "000...003" in MASK.
  std::string tdo = "FE", mask = "FF";
  for (int device = 0; device < 8193; ++device) {
    tdo += std::string(1023, '0') + "1";
    mask += std::string(1023, '0') + "3";
  }
  ASSERT_EQ(tdo.size(), digits);
  const std::string expected = kComment + "SIR " + std::to_string(bits) + " TDI(" +
                               std::string(digits - 1, 'F') + "E) TDO(" + tdo + ") MASK(" + mask +
                               ");\r\nSDR 8201 TDI(" + std::string(2050, '0') + "1) TDO(002" +
                               std::string(2048, '0') + ") MASK(1" + std::string(2050, 'F') +
                               ");\r\n" + kJudged;
  EXPECT_TRUE(text == expected) << text.substr(0, 200);
}

}  // namespace

}  // namespace zentar::scanload
