// How one byte of the program memory travels to the loader in a 128-bit data scan.
#pragma once

#include <string>
#include <string_view>

namespace zentar::scanload {

// The loader sees 2048 locations of 9 bits: two per 18-bit instruction word.
constexpr int kLoadAddresses = 2048;

// "0" to "9" and "A" to "F" for 0 to 15; "!" for any other number.
char hex2char(int value);

// The 9-bit value for one location of a five-digit word (either case): the even location
// gets word bit 16 and bits 7 to 0, the odd one word bit 17 and bits 15 to 8.
int loadValue(std::string_view word, bool oddAddress);

// The 32 hexadecimal digits of the scan for `value` at `address`: bit k of the load word
// address * 512 + value sits at vector bit 32 * (k / 5) + (1, 2, 16, 17, 18)[k % 5].
std::string loadVector(int address, int value);

// The whole SDR statement, with the address and value as a comment.
std::string SdrLine(int address, int value);

}  // namespace zentar::scanload
