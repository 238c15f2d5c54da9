// How a register reads as an operand value once its name is resolved: "s" and the hex
// digit of its number, "(sY)" in brackets where it holds a port or store address. PASS 4
// writes these, the encoder chooses a word's layout by them, the decoder writes them back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zentar::isa {

constexpr unsigned kRegisterCount = 16;

// `number` below kRegisterCount.
std::string RegisterValueText(unsigned number);
std::string IndirectRegisterValueText(unsigned number);
// The same texts as views of constants, for a caller that copies them where it has room.
std::string_view RegisterValueView(unsigned number);
std::string_view IndirectRegisterValueView(unsigned number);

// Whether a value names a register rather than a constant, port or address: those are
// hex digits only, so the first characters decide.
constexpr bool IsRegisterValue(std::string_view value) { return value.starts_with("s"); }
constexpr bool IsIndirectRegisterValue(std::string_view value) { return value.starts_with("(s"); }

// The register number of such a value; a missing digit counts as 0 so that a word
// built from it keeps its 18 bits.
std::uint32_t RegisterNumberOfValue(std::string_view value);

}  // namespace zentar::isa
