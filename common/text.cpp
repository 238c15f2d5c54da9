#include "common/text.h"

#include <algorithm>
#include <utility>

namespace zentar {

std::string TrimSpaces(std::string_view text) { return std::string(TrimSpacesView(text)); }

std::string_view TrimSpacesView(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return text.substr(text.size());
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string TrimSpaces(std::string&& text) {
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  text.erase(0, text.find_first_not_of(' '));
  return std::move(text);
}

std::string ToUpperText(std::string_view text) {
  std::string result(text);
  MakeUpperCase(result);
  return result;
}

void MakeUpperCase(std::string& text) {
  for (char& c : text) c = UpperCase(c);
}

bool IsInUpperCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t index = 0; index < text.size(); ++index)
    if (UpperCase(text[index]) != upper[index]) return false;
  return true;
}

std::string ToLowerText(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

std::string NumberItem(long long number) {
  const std::string digits = std::to_string(number < 0 ? -number : number);
  return (number < 0 ? "-" : " ") + digits + " ";
}

std::size_t FindAnyOf(std::string_view text, std::string_view characters) {
  // Window by window, so that a character the text lacks (the CR of a file of LF lines) is
  // not looked for through all the rest of the text at every call; the windows grow, so
  // that a long text is still searched at memchr's speed.
  std::size_t window = 256;
  for (std::size_t start = 0; start < text.size(); start += window, window *= 2) {
    const char* const from = text.data() + start;
    const std::size_t length = std::min(window, text.size() - start);
    std::size_t found = length;
    for (const char c : characters) {
      if (found == 0) break;
      const void* at = std::memchr(from, c, found);
      if (at != nullptr) found = static_cast<std::size_t>(static_cast<const char*>(at) - from);
    }
    if (found < length) return start + found;
  }
  return text.size();
}

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

std::string Shortened(std::string_view text) {
  std::string shown;
  AppendPieces(shown, ShortenedPiece(text));
  return shown;
}

// Built by appending: g++ 12 warns falsely (-Wrestrict) on "'" + text + "'" in Release.
std::string Quoted(std::string_view text) {
  std::string quoted;
  AppendQuoted(quoted, text);
  return quoted;
}

void AppendQuoted(std::string& message, std::string_view text) {
  AppendPieces(message, QuotedPiece(text));
}

}  // namespace zentar
