#include "common/text.h"

#include <cstring>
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
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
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
  std::size_t found = text.size();
  for (const char c : characters) {
    if (found == 0) break;
    const void* at = std::memchr(text.data(), c, found);
    if (at != nullptr) found = static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
  }
  return found;
}

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

}  // namespace zentar
