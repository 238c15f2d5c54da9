// Whether scanload.cnf loads an instruction: without an SIR statement the SVF file would
// bypass nothing and never reach USER1, yet a player would report it as programmed.
#pragma once

#include <string_view>

namespace zentar::scanload {

// Reads SVF text piece by piece and notes a complete SIR statement: one whose command
// word is SIR (in any case) and that ends with ";". Text from "//" or "!" to the end of
// the line is a comment.
class SirFinder {
 public:
  void Scan(std::string_view text);
  bool Found() const { return found_; }

 private:
  enum class Place { kBetween, kCommand, kArguments, kComment };

  void Take(char c);
  void EndCommand();

  Place place_ = Place::kBetween;
  Place afterComment_ = Place::kBetween;
  bool slashPending_ = false;
  // The command word so far, as long as it can still be SIR.
  char command_[4] = {};
  int commandLength_ = 0;
  bool inSir_ = false;
  bool found_ = false;
};

}  // namespace zentar::scanload
