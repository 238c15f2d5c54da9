#include "isa/register_value.h"

#include "common/hex.h"

namespace zentar::isa {

namespace {

// Every register's value text, one after the other: each value is resolved from these.
constexpr std::string_view kValues = "s0s1s2s3s4s5s6s7s8s9sAsBsCsDsEsF";
constexpr std::string_view kIndirectValues =
    "(s0)(s1)(s2)(s3)(s4)(s5)(s6)(s7)(s8)(s9)(sA)(sB)(sC)(sD)(sE)(sF)";

}  // namespace

std::string_view RegisterValueView(unsigned number) {
  return kValues.substr(2 * (number % kRegisterCount), 2);
}

std::string_view IndirectRegisterValueView(unsigned number) {
  return kIndirectValues.substr(4 * (number % kRegisterCount), 4);
}

std::string RegisterValueText(unsigned number) { return std::string(RegisterValueView(number)); }

std::string IndirectRegisterValueText(unsigned number) {
  return std::string(IndirectRegisterValueView(number));
}

std::uint32_t RegisterNumberOfValue(std::string_view value) {
  if (value.starts_with('(')) value.remove_prefix(1);
  if (value.ends_with(')')) value.remove_suffix(1);
  return value.empty() ? 0 : UpperHexValue(value.substr(value.size() - 1));
}

}  // namespace zentar::isa
