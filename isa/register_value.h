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
// Every register's text stands in one constant, one after the other.
constexpr std::string_view RegisterValueView(unsigned number) {
  return std::string_view("s0s1s2s3s4s5s6s7s8s9sAsBsCsDsEsF")
      .substr(2 * (number % kRegisterCount), 2);
}
constexpr std::string_view IndirectRegisterValueView(unsigned number) {
  return std::string_view("(s0)(s1)(s2)(s3)(s4)(s5)(s6)(s7)(s8)(s9)(sA)(sB)(sC)(sD)(sE)(sF)")
      .substr(4 * (number % kRegisterCount), 4);
}

// Whether a value names a register rather than a constant, port or address: those are
// hex digits only, so the first characters decide.
constexpr bool IsRegisterValue(std::string_view value) { return value.starts_with("s"); }
constexpr bool IsIndirectRegisterValue(std::string_view value) { return value.starts_with("(s"); }

// The register number of such a value; a missing digit counts as 0 so that a word
// built from it keeps its 18 bits.
std::uint32_t RegisterNumberOfValue(std::string_view value);

}  // namespace zentar::isa
