#include "tools/jtagsim/jtag_chain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/jtagsim/hex_vector_for_tests.h"

namespace zentar::jtagsim {
namespace {

using Bits = std::vector<bool>;

Bits Ones(int count) { return Bits(static_cast<std::size_t>(count), true); }
Bits Zeros(int count) { return Bits(static_cast<std::size_t>(count), false); }
// `count` bits of `value`, least significant first: the order they are shifted in.
Bits Value(std::uint64_t value, int count) {
  Bits bits;
  for (int bit = 0; bit < count; ++bit) bits.push_back((value >> bit & 1) != 0);
  return bits;
}
Bits Join(std::initializer_list<Bits> parts) {
  Bits all;
  for (const Bits& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Drives a chain as a player does: reset by TMS, then scans from Run-Test/Idle back to it.
class Player {
 public:
  explicit Player(JtagChain& chain) : chain_(chain) {
    for (int clock = 0; clock < 5; ++clock) chain_.Clock(true, false);
    chain_.Clock(false, false);
  }
  // Shifts `bits` in, first element first, and returns what TDO gave meanwhile.
  Bits Scan(bool instruction, const Bits& bits) {
    chain_.Clock(true, false);
    if (instruction) chain_.Clock(true, false);
    chain_.Clock(false, false);  // into Capture
    chain_.Clock(false, false);  // into Shift
    Bits out;
    for (std::size_t index = 0; index < bits.size(); ++index) {
      out.push_back(chain_.Tdo());
      chain_.Clock(index + 1 == bits.size(), bits[index]);
    }
    chain_.Clock(true, false);  // into Update
    chain_.Clock(false, false);
    return out;
  }

 private:
  JtagChain& chain_;
};

constexpr FpgaFamily kTenBitFpga{10, 0x3C2};

// An instruction scan reads each device's capture pattern 01 (nearest TDO first) and a data
// scan after reset passes through one BYPASS bit per device: what a player's chain check sees.
TEST(JtagChainTest, ChainCheckSeesEveryDeviceInOrder) {
  JtagChain chain({8, 5}, kTenBitFpga, {16, 7});
  Player player(chain);
  const Bits captured = player.Scan(true, Ones(46 + 8));
  EXPECT_EQ(captured,
            Join({Value(1, 7), Value(1, 16), Value(1, 10), Value(1, 5), Value(1, 8), Ones(8)}));
  const Bits marker = Join({Ones(3), Zeros(2), Ones(1)});
  EXPECT_EQ(player.Scan(false, Join({marker, Zeros(5)})), Join({Zeros(5), marker}));
  for (const JtagDevice& device : chain.devices()) EXPECT_TRUE(device.InBypass());
}

// One load as the SVF file makes it: header bits for the devices after the FPGA go first,
// trailer bits for those before it last. A short trailer moves the word in the loader's
// register; a short instruction header leaves a device after the FPGA out of BYPASS; a short
// data header only pads less towards TDO, which no device notices.
TEST(JtagChainTest, LoadNeedsExactTrailersAndInstructionHeader) {
  const LoadRegister load = VectorFromHex("00000000000000000007000200010002");  // 1A5 at 1
  Bits vector;
  for (std::size_t bit = 0; bit < load.size(); ++bit) vector.push_back(load[bit]);
  struct Case {
    const char* name;
    int irHeader, irTrailer, drHeader, drTrailer;
    bool loaded;      // 1A5 at location 1, no stray bit
    bool othersIdle;  // every other device in BYPASS during the update
  };
  const Case cases[] = {
      {"exact", 23, 13, 2, 2, true, true},
      {"data trailer short", 23, 13, 2, 1, false, true},
      {"instruction trailer short", 23, 12, 2, 2, false, true},  // USER1 never selected
      {"instruction header short", 22, 13, 2, 2, true, false},
      {"data header short", 23, 13, 1, 2, true, true},
  };
  for (const Case& c : cases) {
    JtagChain chain({8, 5}, kTenBitFpga, {16, 7});
    Player player(chain);
    player.Scan(true, Join({Ones(c.irHeader), Value(0x3C2, 10), Ones(c.irTrailer)}));
    player.Scan(false, Join({Zeros(c.drHeader), vector, Zeros(c.drTrailer)}));
    const bool loaded = chain.loader().Location(1) == 0x1A5 && chain.loader().strayUpdates() == 0;
    EXPECT_EQ(loaded, c.loaded) << c.name;
    EXPECT_EQ(chain.updatesBesideActiveDevices() == 0, c.othersIdle) << c.name;

    EXPECT_EQ(chain.loader().released(), false) << c.name;
    player.Scan(true, Ones(c.irHeader + 14 + c.irTrailer));
    EXPECT_EQ(chain.loader().released(), chain.loader().updates() > 0) << c.name;
    for (const JtagDevice& device : chain.devices()) EXPECT_TRUE(device.InBypass()) << c.name;
  }
}

// Only the USER1 code reaches the loader: BYPASS and any other code select one bit.
TEST(JtagChainTest, OtherInstructionsSelectOneBit) {
  for (std::uint64_t instruction : {std::uint64_t{0x3FF}, std::uint64_t{0x3C3}}) {
    JtagChain chain({}, kTenBitFpga, {});
    Player player(chain);
    player.Scan(true, Value(instruction, 10));
    EXPECT_EQ(player.Scan(false, Join({Ones(1), Zeros(3)})), Join({Zeros(1), Ones(1), Zeros(2)}))
        << instruction;
    EXPECT_EQ(chain.loader().updates(), 0);
  }
}

}  // namespace
}  // namespace zentar::jtagsim
