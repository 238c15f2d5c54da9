#include "chainprep/answer_reader.h"

#include <limits>

namespace zentar::chainprep {

namespace {

bool IsBlank(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Collects the characters of a token for the echo and hands them on in pieces, so that a
// token of any length needs no more memory than one piece.
class EchoPieces {
 public:
  explicit EchoPieces(const Echo& echo) : echo_(echo) {}

  void Add(int c) {
    if (!echo_) return;
    if (length_ == sizeof piece_) Flush();
    piece_[length_++] = static_cast<char>(c);
  }
  void Flush() {
    if (length_ > 0) echo_(std::string_view(piece_, length_));
    length_ = 0;
  }

 private:
  const Echo& echo_;
  char piece_[256];
  std::size_t length_ = 0;
};

}  // namespace

Answer ReadAnswer(std::istream& keyboard, const Echo& echo) {
  using Traits = std::istream::traits_type;
  int c = keyboard.get();
  while (c != Traits::eof() && IsBlank(c)) c = keyboard.get();
  if (c == Traits::eof()) return {};

  EchoPieces echoed(echo);
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    echoed.Add(c);
    c = keyboard.get();
  }
  // The magnitude stops growing once it is out of range, so that long digit runs cannot wrap.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  bool digitsSeen = false, wellFormed = true;
  for (; c != Traits::eof() && !IsBlank(c); c = keyboard.get()) {
    echoed.Add(c);
    if (c < '0' || c > '9') {
      wellFormed = false;
      continue;
    }
    digitsSeen = true;
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (c - '0');
  }
  echoed.Flush();
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (!wellFormed || !digitsSeen || value > std::numeric_limits<std::int32_t>::max() ||
      value < std::numeric_limits<std::int32_t>::min())
    return {AnswerKind::kNotWholeNumber, 0};
  return {AnswerKind::kWholeNumber, static_cast<std::int32_t>(value)};
}

}  // namespace zentar::chainprep
