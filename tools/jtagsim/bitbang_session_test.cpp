#include "tools/jtagsim/bitbang_session.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zentar::jtagsim {
namespace {

constexpr FpgaFamily kSixBitFpga{6, 0x02};

// TCK high twice in a row is one edge; TMS and TDI count at the rising edge only.
TEST(BitbangSessionTest, ActsOnRisingEdgesAndAnswersReads) {
  JtagChain chain({}, kSixBitFpga, {});
  BitbangSession session(chain);
  std::string answers;
  // Idle, Select-DR, Capture-DR, Shift-DR; then read the captured 0, shift a 1 in and read it.
  EXPECT_TRUE(session.Feed("042640404R15R", answers));
  EXPECT_EQ(session.risingEdges(), 5);
  EXPECT_EQ(chain.devices()[0].state(), TapState::kShiftDr);
  EXPECT_EQ(answers, "01");
}

TEST(BitbangSessionTest, TrstHoldsTheChainInReset) {
  JtagChain chain({4}, kSixBitFpga, {});
  BitbangSession session(chain);
  std::string answers;
  EXPECT_TRUE(session.Feed("0406", answers));  // Idle, Select-DR
  EXPECT_TRUE(session.Feed("t0404", answers));
  for (const JtagDevice& device : chain.devices())
    EXPECT_EQ(device.state(), TapState::kTestLogicReset);
  EXPECT_TRUE(session.Feed("r04Bb", answers));
  EXPECT_EQ(chain.devices()[0].state(), TapState::kRunTestIdle);
}

TEST(BitbangSessionTest, QuitEndsAndStrangeBytesAreRefused) {
  JtagChain chain({}, kSixBitFpga, {});
  BitbangSession session(chain);
  std::string answers;
  EXPECT_FALSE(session.Feed("04QR04", answers));
  EXPECT_EQ(answers, "");
  EXPECT_EQ(session.risingEdges(), 1);
  EXPECT_THROW(session.Feed("04x", answers), std::runtime_error);
}

}  // namespace
}  // namespace zentar::jtagsim
