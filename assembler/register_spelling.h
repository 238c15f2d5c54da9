// The second spelling a register name is looked up in when it is not found as written.
#pragma once

#include <string>
#include <string_view>

#include "common/text.h"

namespace zentar::assembler {

// A two-character name retried with its first letter in lower case and its second in upper
// case, as the default names are written ("S5" and "sa" find s5 and sA); the empty text for
// any other length, which is never retried.
inline std::string RegisterCaseRetry(std::string_view name) {
  if (name.size() != 2) return {};
  return ToLowerText(name.substr(0, 1)) + ToUpperText(name.substr(1, 1));
}

}  // namespace zentar::assembler
