// The second spelling a register name is looked up in when it is not found as written.
#pragma once

#include <string>
#include <string_view>

namespace zentar::assembler {

// A two-character name retried with its first letter in lower case and its second in upper
// case, as the default names are written ("S5" and "sa" find s5 and sA); the empty text for
// any other length, which is never retried.
inline std::string RegisterCaseRetry(std::string_view name) {
  if (name.size() != 2) return {};
  // Made in place: every operand that names no register is retried.
  const char first =
      name[0] >= 'A' && name[0] <= 'Z' ? static_cast<char>(name[0] - 'A' + 'a') : name[0];
  const char second =
      name[1] >= 'a' && name[1] <= 'z' ? static_cast<char>(name[1] - 'a' + 'A') : name[1];
  return {first, second};
}

}  // namespace zentar::assembler
