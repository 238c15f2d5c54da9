// The processor's program-memory loader as the JTAG chain sees it: a 128-bit data register
// behind the FPGA's USER1 instruction. Each update carries one 20-bit load word (an 11-bit
// location and a 9-bit value) spread over twenty fixed bit places; the rest are unused.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>

namespace zentar::jtagsim {

using LoadRegister = std::bitset<128>;

struct LoadWord {
  int address = 0;  // 0 to 2047
  int value = 0;    // 0 to 511
};

// The load word carried by `bits`: bit k of the word is vector bit
// 32 * (k / 5) + (1, 2, 16, 17, 18)[k % 5].
LoadWord DecodeLoadRegister(const LoadRegister& bits);
// Whether any bit outside the twenty places is set.
bool HasStrayBits(const LoadRegister& bits);
// Program word k from the values of locations 2k (`even`: bit 16 and bits 7..0) and 2k + 1
// (`odd`: bit 17 and bits 15..8).
constexpr int ProgramWord(int even, int odd) {
  return (odd >> 8) << 17 | (even >> 8) << 16 | (odd & 0xFF) << 8 | (even & 0xFF);
}

class ProgramLoader {
 public:
  static constexpr int kLocations = 2048;
  static constexpr int kUnwritten = -1;

  ProgramLoader() { memory_.fill(kUnwritten); }

  // Update-DR with USER1 selected.
  void Update(const LoadRegister& bits);
  // An all-ones instruction after the data: the processor leaves reset and runs.
  void ReleaseIfLoaded() { released_ = released_ || updates_ > 0; }

  // The value last written to `address`, or kUnwritten.
  int Location(int address) const { return memory_[static_cast<std::size_t>(address)]; }
  bool released() const { return released_; }
  long updates() const { return updates_; }
  long strayUpdates() const { return strayUpdates_; }

 private:
  std::array<int, kLocations> memory_{};
  bool released_ = false;
  long updates_ = 0;
  long strayUpdates_ = 0;
};

}  // namespace zentar::jtagsim
