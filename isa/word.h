// The processor's word and program memory: an 18-bit word written as five hexadecimal
// digits, 1024 words from address 000 to 3FF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentar::isa {

constexpr unsigned kWordBits = 18;
constexpr std::uint32_t kWordMask = (1U << kWordBits) - 1;
constexpr std::size_t kWordDigits = 5;
constexpr std::size_t kMemoryWords = 1024;
constexpr std::uint32_t kLastAddress = kMemoryWords - 1;
constexpr std::size_t kAddressDigits = 3;
// A program names at most this many line labels; a listing made for the assembler
// labels no more.
constexpr std::size_t kMaxLabels = 1000;

// The one reading of a word as the image files and INST write it: five hexadecimal
// digits of either case, 00000 to 3FFFF; nothing for any other text.
std::optional<std::uint32_t> ReadWord(std::string_view text);

// A word as the image files write it: five upper-case digits.
std::string WordText(std::uint32_t word);

}  // namespace zentar::isa
