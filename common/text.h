// Text helpers shared by the programs: space trimming, ASCII case changes, number items,
// quoting and messages made of pieces.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zentar {

std::string TrimSpaces(std::string_view text);
// The same in place, for a text that may be too long to copy.
std::string TrimSpaces(std::string&& text);
// The same as a view into `text`, which must outlive it.
std::string_view TrimSpacesView(std::string_view text);
std::string ToUpperText(std::string_view text);

// Whether two texts are the same. Most texts compared while assembling are a few
// characters long, which are compared here without a call.
inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > 8) return a == b;
  for (std::size_t index = 0; index < a.size(); ++index)
    if (a[index] != b[index]) return false;
  return true;
}

// A letter a to z in upper case; any other character as it is.
inline char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// Whether `text` in upper case is `upper`, without copying `text`.
bool IsInUpperCase(std::string_view text, std::string_view upper);
// The same as ToUpperText in place, for a text that may be too long to copy.
void MakeUpperCase(std::string& text);
std::string ToLowerText(std::string_view text);

// A number as the programs print it inside a line: a sign position (space or "-"),
// the decimal digits and one trailing space, so 300 becomes " 300 ".
std::string NumberItem(long long number);

// Index of the first of `characters` in `text`, or the size of `text` when there is none.
// memchr for each, so that long texts are searched at full speed.
std::size_t FindAnyOf(std::string_view text, std::string_view characters);

bool EndsWith(std::string_view text, std::string_view ending);

// Whether no byte of `text` is above 127, so that each byte is a character. Inline, as
// it is asked once a line.
inline bool IsAscii(std::string_view text) {
  // Eight bytes are tested at once (the high bits of a word are those of its bytes), the
  // last eight again for the rest: the texts tested are a few words long, too short for
  // a vector loop to pay off.
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  const auto wordAt = [&text](std::size_t index) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + index, kWord);
    return word;
  };
  std::uint64_t bits = 0;
  if (text.size() < kWord) {
    for (const char c : text) bits |= static_cast<unsigned char>(c);
  } else {
    for (std::size_t index = 0; index + kWord <= text.size(); index += kWord) bits |= wordAt(index);
    bits |= wordAt(text.size() - kWord);
  }
  return (bits & kHighBits) == 0;
}

// A text as a message shows it: its start and "..." when it is longer than
// kLongestQuoted characters. That says which one is meant, and the message stays small
// however long the text is.
inline constexpr std::size_t kLongestQuoted = 64;
std::string Shortened(std::string_view text);

// `text`, shortened, in single quotes, as a message names what was written.
std::string Quoted(std::string_view text);
// The same appended to `message`, which then needs no text of its own for it.
void AppendQuoted(std::string& message, std::string_view text);

// Pieces of a message that AppendPieces writes in place: a text as it is, a text as Quoted
// shows it, or a whole number in decimal. Each says its size first, so that a message of
// many pieces is allocated once at its final size, with no text made for a piece.
inline std::size_t PieceSize(std::string_view piece) { return piece.size(); }
inline char* PutPiece(char* at, std::string_view piece) {
  std::char_traits<char>::copy(at, piece.data(), piece.size());
  return at + piece.size();
}

// A literal's size is known where it is written, and so is its copy.
template <std::size_t N>
std::size_t PieceSize(const char (&)[N]) {
  return N - 1;
}
template <std::size_t N>
char* PutPiece(char* at, const char (&piece)[N]) {
  std::char_traits<char>::copy(at, piece, N - 1);
  return at + (N - 1);
}

// The one rule for how a text is cut short: Shortened and QuotedPiece both show it so.
class ShortenedPiece {
 public:
  explicit ShortenedPiece(std::string_view text)
      : shown_(text.substr(0, kLongestQuoted)), cut_(text.size() > kLongestQuoted) {}
  std::size_t size() const { return shown_.size() + (cut_ ? kCut.size() : 0); }
  char* Put(char* at) const {
    at = PutPiece(at, shown_);
    return cut_ ? PutPiece(at, kCut) : at;
  }

 private:
  static constexpr std::string_view kCut = "...";
  std::string_view shown_;
  bool cut_;
};
inline std::size_t PieceSize(const ShortenedPiece& piece) { return piece.size(); }
inline char* PutPiece(char* at, const ShortenedPiece& piece) { return piece.Put(at); }

// A text shortened, in single quotes.
class QuotedPiece {
 public:
  explicit QuotedPiece(std::string_view text) : shortened_(text) {}
  std::size_t size() const { return shortened_.size() + 2; }
  char* Put(char* at) const {
    *at++ = '\'';
    at = shortened_.Put(at);
    *at++ = '\'';
    return at;
  }

 private:
  ShortenedPiece shortened_;
};
inline std::size_t PieceSize(const QuotedPiece& piece) { return piece.size(); }
inline char* PutPiece(char* at, const QuotedPiece& piece) { return piece.Put(at); }

// A whole number, its digits held in the piece itself.
class DecimalPiece {
 public:
  explicit DecimalPiece(long long number)
      : size_(static_cast<std::size_t>(
            std::to_chars(digits_.data(), digits_.data() + digits_.size(), number).ptr -
            digits_.data())) {}
  std::string_view Digits() const { return {digits_.data(), size_}; }

 private:
  std::array<char, 20> digits_{};  // the longest long long, -9223372036854775808
  std::size_t size_;
};
inline std::size_t PieceSize(const DecimalPiece& piece) { return piece.Digits().size(); }
inline char* PutPiece(char* at, const DecimalPiece& piece) { return PutPiece(at, piece.Digits()); }

// `pieces` appended to `text`, which grows once, by their sizes together.
template <typename... Pieces>
void AppendPieces(std::string& text, const Pieces&... pieces) {
  const std::size_t size = (PieceSize(pieces) + ...);
  // Most messages are short: written on the stack first, they reach the text in one copy,
  // without its new room being filled first.
  if (char shortText[128]; size <= sizeof shortText) {
    char* at = shortText;
    ((at = PutPiece(at, pieces)), ...);
    text.append(shortText, size);
    return;
  }
  const std::size_t start = text.size();
  text.resize(start + size);
  char* at = text.data() + start;
  ((at = PutPiece(at, pieces)), ...);
}

}  // namespace zentar
