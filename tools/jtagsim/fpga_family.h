// The four kinds of FPGA the chain set-up offers, as a board presents them: the length of the
// FPGA's instruction register and the USER1 code that reaches the program loader. Kept apart
// from chainprep's own table on purpose: the simulator checks that table, so it must not share it.
#pragma once

#include <cstdint>
#include <optional>

namespace zentar::jtagsim {

struct FpgaFamily {
  int irLength;
  std::uint64_t user1;
};

// Menu choices 1 to 4, in order.
inline constexpr FpgaFamily kFpgaFamilies[] = {{6, 0x02}, {10, 0x3C2}, {14, 0x3FC2}, {6, 0x02}};

// The family of menu choice 1 to 4; none for any other number.
inline std::optional<FpgaFamily> FpgaForChoice(int choice) {
  if (choice < 1 || choice > 4) return std::nullopt;
  return kFpgaFamilies[choice - 1];
}

}  // namespace zentar::jtagsim
