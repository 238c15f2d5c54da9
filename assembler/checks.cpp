#include "assembler/checks.h"

#include "assembler/state.h"
#include "common/text.h"

namespace {
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool IsHexDigit(char c) { return kHexDigits.find(c) != std::string_view::npos; }
}  // namespace

std::string LookUpConstant(const AssemblerState&, std::string_view, long) { return {}; }
int RegisterNumber(const AssemblerState&, std::string_view) { return -1; }
std::string ResolveRegisterName(const AssemblerState&, std::string_view, Report) { return {}; }
std::string CheckFlagCondition(std::string_view) { return {}; }
std::string CheckAddress(std::string_view) { return {}; }

std::string CheckConstantValue(std::string_view operand) {
  const std::string upper = ToUpperText(operand);
  if (upper.size() == 2 && IsHexDigit(upper[0]) && IsHexDigit(upper[1])) return upper;
  return {};
}

std::string CheckStoreAddress(std::string_view) { return {}; }
bool CheckLabelName(std::string_view) { return true; }

int HexToInt(std::string_view text) {
  int value = 0;
  for (char c : text) {
    const auto digit = kHexDigits.find(c);
    value = value * 16 + (digit == std::string_view::npos ? -1 : static_cast<int>(digit));
  }
  return static_cast<short>(value);
}
