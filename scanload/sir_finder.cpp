#include "scanload/sir_finder.h"

namespace zentar::scanload {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void SirFinder::EndCommand() {
  inSir_ = std::string_view(command_, static_cast<std::size_t>(commandLength_)) == "SIR";
  commandLength_ = 0;
  place_ = Place::kArguments;
}

void SirFinder::Take(char c) {
  if (place_ == Place::kCommand && !IsLetter(c)) EndCommand();
  if (c == ';') {
    if (inSir_) found_ = true;
    inSir_ = false;
    place_ = Place::kBetween;
    return;
  }
  if (c == '!') {
    afterComment_ = place_;
    place_ = Place::kComment;
    return;
  }
  if (place_ == Place::kBetween && IsLetter(c)) place_ = Place::kCommand;
  if (place_ == Place::kCommand) {
    // A word longer than three letters is not SIR; one more letter is enough to tell.
    if (commandLength_ < 4) command_[commandLength_++] = ToUpper(c);
  } else if (place_ == Place::kBetween && c != ' ' && c != '\t' && c != '\r' && c != '\n' &&
             c != '\v' && c != '\f') {
    place_ = Place::kArguments;  // a statement that does not start with a word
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
        if (place_ == Place::kCommand) EndCommand();
        afterComment_ = place_;
        place_ = Place::kComment;
        continue;
      }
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
