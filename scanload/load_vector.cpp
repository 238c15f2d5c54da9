#include "scanload/load_vector.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace zentar::scanload {

namespace {

int HexDigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return 0;  // the image is checked before any word is converted
}

}  // namespace

char hex2char(int value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return value >= 0 && value < 16 ? kDigits[value] : '!';
}

int loadValue(std::string_view word, bool oddAddress) {
  const int upperBits = HexDigitValue(word[0]);
  if (oddAddress)
    return (upperBits >> 1 & 1) << 8 | HexDigitValue(word[1]) << 4 | HexDigitValue(word[2]);
  return (upperBits & 1) << 8 | HexDigitValue(word[3]) << 4 | HexDigitValue(word[4]);
}

std::string loadVector(int address, int value) {
  static constexpr int kPlaces[5] = {1, 2, 16, 17, 18};
  const std::uint32_t loadWord = static_cast<std::uint32_t>(address) << 9 | (value & 0x1FF);
  std::array<std::uint32_t, 4> quarters{};  // quarters[0] holds vector bits 0 to 31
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
