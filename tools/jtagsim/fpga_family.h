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

// The family of menu choice 1 to 4; none for any other number.
inline std::optional<FpgaFamily> FpgaForChoice(int choice) {
  switch (choice) {
    case 1: return FpgaFamily{6, 0x02};
    case 2: return FpgaFamily{10, 0x3C2};
    case 3: return FpgaFamily{14, 0x3FC2};
    case 4: return FpgaFamily{6, 0x02};
    default: return std::nullopt;
  }
}

}  // namespace zentar::jtagsim
