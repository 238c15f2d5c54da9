/*
 * Turns the command tail into a BMM name and two spellings of the design name, then picks a
 * spelling by looking at the disk. SplitCommandTail must run first and give the verdict Names: its
 * earlier returns leave typedDesignName empty.
 */
#include "memloc/command_line.h"

#include "common/files.h"
#include "common/text.h"

namespace zentar::memloc {

namespace {

std::string WithEnding(const std::string& name, std::string_view ending) {
  return EndsWith(name, ending) ? name : name + std::string(ending);
}

// The part after the first blank of a trimmed tail.
std::string SecondPart(const std::string& tail, std::size_t blank) {
  // Trimming again drops extra blanks, so "prog    top" still gives "top".
  return TrimSpaces(std::string_view(tail).substr(blank + 1));
}

}  // namespace

CommandNames SplitCommandTail(const std::string& tail) {
  CommandNames names;
  const std::string typed = TrimSpaces(tail);
  if (typed.empty()) return names;

  const std::string lowered = ToLowerText(typed);
  const auto blank = lowered.find(' ');
  if (blank == lowered.npos) {
    names.verdict = TailVerdict::TooFew;
    return names;
  }
  names.bmmName = WithEnding(lowered.substr(0, blank), ".bmm");
  names.designName = WithEnding(SecondPart(lowered, blank), ".ncd");
  // With "prog top extra" the design name is "top extra.ncd": a blank left inside means a third
  // name.
  if (names.designName.find(' ') != std::string::npos) {
    names.verdict = TailVerdict::TooMany;
    return names;
  }
  // Lower-casing moves no blank, so the typed form splits at the same place.
  const std::string typedDesign = SecondPart(typed, blank);
  // The ending is looked for in lower case, so "TOP.NCD" does not become "TOP.NCD.ncd".
  names.typedDesignName =
      EndsWith(ToLowerText(typedDesign), ".ncd") ? typedDesign : typedDesign + ".ncd";
  names.verdict = TailVerdict::Names;
  return names;
}

std::string ChooseDesignName(const CommandNames& names) {
  if (!FileExists(names.designName) && FileExists(names.typedDesignName))
    return names.typedDesignName;
  return names.designName;
}

}  // namespace zentar::memloc
