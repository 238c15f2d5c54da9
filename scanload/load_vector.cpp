/*
 * Turns one half of an 18-bit instruction word into the text of a 128-bit scan. loadValue picks
 * the nine bits for an even or odd location, loadVector spreads address and value over the scan,
 * and SdrLine wraps the digits in a statement.
 */
#include "scanload/load_vector.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "common/hex.h"

namespace zentar::scanload {

namespace {

// The image is checked before any word is converted; a stray character counts as 0.
int DigitValue(char digit) { return std::max(0, HexDigitValue(digit)); }

}  // namespace

char hex2char(int value) {
  return value >= 0 && value < 16 ? kHexDigits[static_cast<std::size_t>(value)] : '!';
}

// The word must have five characters, as they are indexed directly. 3A5C7 gives 1C7 for the even
// location and 1A5 for the odd one.
int loadValue(std::string_view word, bool oddAddress) {
  const int upperBits = DigitValue(word[0]);
  if (oddAddress) return (upperBits >> 1 & 1) << 8 | DigitValue(word[1]) << 4 | DigitValue(word[2]);
  return (upperBits & 1) << 8 | DigitValue(word[3]) << 4 | DigitValue(word[4]);
}

std::string loadVector(int address, int value) {
  static constexpr int kPlaces[5] = {1, 2, 16, 17, 18};
  const std::uint32_t loadWord = static_cast<std::uint32_t>(address) << 9 | (value & 0x1FF);
  std::array<std::uint32_t, 4> quarters{};  // quarters[0] holds vector bits 0 to 31
  // Address 1 with value 0 makes load word 200 hexadecimal: bit 9 goes to quarter 1, place 18.
  for (int bit = 0; bit < 20; ++bit)
    if (loadWord >> bit & 1) quarters[bit / 5] |= std::uint32_t{1} << kPlaces[bit % 5];
  std::string digits;
  for (int quarter = 3; quarter >= 0; --quarter)
    for (int shift = 28; shift >= 0; shift -= 4)
      digits += hex2char(static_cast<int>(quarters[quarter] >> shift & 0xF));
  return digits;
}

std::string SdrLine(int address, int value) {
  char comment[64];
  std::snprintf(comment, sizeof comment, ");// Output Addr = %3x Data = %3x", address, value);
  return "SDR 128 TDI (" + loadVector(address, value) + ") SMASK(FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF" +
         comment;
}

}  // namespace zentar::scanload
