/*
 * Makes owned texts of the register views and reads the number back from either spelling.
 */
#include "isa/register_value.h"

#include "common/hex.h"

namespace zentar::isa {

std::string RegisterValueText(unsigned number) { return std::string(RegisterValueView(number)); }

std::string IndirectRegisterValueText(unsigned number) {
  return std::string(IndirectRegisterValueView(number));
}

std::uint32_t RegisterNumberOfValue(std::string_view value) {
  if (value.starts_with('(')) value.remove_prefix(1);
  if (value.ends_with(')')) value.remove_suffix(1);
  // Only the last character left counts: (sA) loses its brackets and A gives 10.
  return value.empty() ? 0 : UpperHexValue(value.substr(value.size() - 1));
}

}  // namespace zentar::isa
