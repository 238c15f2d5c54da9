/*
 * Runs a state machine over SVF text: Scan drops comments started by slashes and hands other
 * characters to Take, which ends words and statements through EndWord and EndStatement. All
 * progress is kept in members, so the text may arrive in pieces cut anywhere. found_ is set at a
 * semicolon and never cleared, so one complete SIR statement is enough.
 */
#include "scanload/sir_finder.h"

namespace zentar::scanload {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void SirFinder::EndWord() {
  if (place_ == Place::kCommand) {
    const bool sir = std::string_view(command_, static_cast<std::size_t>(commandLength_)) == "SIR";
    commandLength_ = 0;
    place_ = sir ? Place::kBeforeLength : Place::kArguments;
  } else if (place_ == Place::kLength) {
    inSir_ = lengthDigitsOnly_ && lengthAboveZero_;
    place_ = Place::kArguments;
  }
}

void SirFinder::EndStatement() {
  // Closes the last word first, so that in "SIR 6;" the 6 is judged before inSir_ is read.
  EndWord();
  if (inSir_) found_ = true;
  inSir_ = false;
  commandLength_ = 0;
  place_ = Place::kBetween;
}

void SirFinder::Take(char c) {
  if (c == ';') {
    EndStatement();
    return;
  }
  if (c == '!') {
    EndWord();
    // Saved after EndWord, so "SIR!x" followed by a line with "6;" resumes with the length still
    // awaited.
    afterComment_ = place_;
    place_ = Place::kComment;
    return;
  }
  if (IsBlank(c)) {
    EndWord();
    return;
  }
  switch (place_) {
    case Place::kBetween:
      place_ = Place::kCommand;
      [[fallthrough]];
    case Place::kCommand:
      // A word longer than three characters is not SIR; one more is enough to tell.
      if (commandLength_ < 4) command_[commandLength_++] = ToUpper(c);
      break;
    case Place::kBeforeLength:
      place_ = Place::kLength;
      lengthDigitsOnly_ = true;
      lengthAboveZero_ = false;
      [[fallthrough]];
    case Place::kLength:
      // "006" passes, "0" has no digit above zero, and the T in "6TDI" clears the digits flag.
      lengthDigitsOnly_ = lengthDigitsOnly_ && c >= '0' && c <= '9';
      lengthAboveZero_ = lengthAboveZero_ || (c >= '1' && c <= '9');
      break;
    case Place::kArguments:
    case Place::kComment:
      break;
  }
}

void SirFinder::Scan(std::string_view text) {
  for (const char c : text) {
    if (place_ == Place::kComment) {
      if (c == '\n') place_ = afterComment_;
      continue;
    }
    if (slashPending_) {
      slashPending_ = false;
      if (c == '/') {
        EndWord();
        afterComment_ = place_;
        place_ = Place::kComment;
        continue;
      }
      // The slash held back began no comment, so it counts as an ordinary character ahead of c:
      // "/SIR" is not SIR.
      Take('/');
    }
    if (c == '/') {
      slashPending_ = true;
      continue;
    }
    Take(c);
  }
}

}  // namespace zentar::scanload
