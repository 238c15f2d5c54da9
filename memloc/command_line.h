// The command tail "<bmm_name>[.bmm] <design_name>[.ncd]" and the two names it gives.
#pragma once

#include <string>

namespace zentar::memloc {

enum class TailVerdict {
  Usage,    // nothing given
  TooFew,   // one name only
  TooMany,  // a third name
  Names,    // both names set
};

struct CommandNames {
  TailVerdict verdict = TailVerdict::Usage;
  std::string bmmName;          // lower case, ends in ".bmm"
  std::string designName;       // lower case, ends in ".ncd"
  std::string typedDesignName;  // the design name as typed, with ".ncd" added when missing
};

// Splits the tail at its first blank, as one text (arguments joined by single blanks).
CommandNames SplitCommandTail(const std::string& tail);

// On a case-sensitive file system the design may exist only under the name as typed;
// then that form is used. Otherwise the lower-case form.
std::string ChooseDesignName(const CommandNames& names);

}  // namespace zentar::memloc
