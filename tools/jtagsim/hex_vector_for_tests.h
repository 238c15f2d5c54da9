// Test help: a 128-bit TDI field as an SVF file writes it (32 hexadecimal digits, most
// significant first) turned into the register it loads.
#pragma once

#include <string>

#include "tools/jtagsim/program_loader.h"

namespace zentar::jtagsim {

inline LoadRegister VectorFromHex(const std::string& digits) {
  LoadRegister bits;
  for (std::size_t digit = 0; digit < 32; ++digit) {
    const unsigned long value = std::stoul(digits.substr(digit, 1), nullptr, 16);
    for (std::size_t bit = 0; bit < 4; ++bit)
      if ((value >> bit & 1) != 0) bits.set(4 * (31 - digit) + bit);
  }
  return bits;
}

}  // namespace zentar::jtagsim
