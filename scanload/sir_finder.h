// Whether scanload.cnf loads an instruction: without an SIR statement the SVF file would
// bypass nothing and never reach USER1, yet a player would report it as programmed.
#pragma once

#include <string_view>

namespace zentar::scanload {

// Reads SVF text piece by piece and notes a complete SIR statement: one whose first word
// is SIR (in any case), followed by a decimal length of 1 or more, and that ends with ";".
// Words end at blanks, line ends and comments; text from "//" or "!" to the end of the
// line is a comment.
class SirFinder {
 public:
  void Scan(std::string_view text);
  bool Found() const { return found_; }

 private:
  enum class Place { kBetween, kCommand, kBeforeLength, kLength, kArguments, kComment };

  void Take(char c);
  // A blank, a line end or a comment ends the word under way.
  void EndWord();
  void EndStatement();

  Place place_ = Place::kBetween;
  Place afterComment_ = Place::kBetween;
  bool slashPending_ = false;
  // The command word so far, as long as it can still be SIR.
  char command_[4] = {};
  int commandLength_ = 0;
  // The length word so far: digits only, and one of them not 0.
  bool lengthDigitsOnly_ = true;
  bool lengthAboveZero_ = false;
  bool inSir_ = false;  // the statement so far is SIR with its length
  bool found_ = false;
};

}  // namespace zentar::scanload
