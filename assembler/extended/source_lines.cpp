#include "assembler/extended/source_lines.h"

#include <algorithm>

namespace zentar::assembler::extended {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (const auto end = text.find('\x1A'); end != std::string_view::npos) text = text.substr(0, end);
  return text;
}

// The next line, TABs read as spaces and spaces at both ends removed; `at` moves past its end.
std::string ReadLine(std::string_view text, std::size_t& at) {
  // Two searches for one character each are much faster than one for either.
  std::string_view line = text.substr(at, text.find('\n', at) - at);
  line = line.substr(0, line.find('\r'));
  const std::size_t end = at + line.size();
  at = end;
  if (at < text.size() && text[at++] == '\r' && at < text.size() && text[at] == '\n') ++at;
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  std::string trimmed(line);
  if (line.find('\t') != std::string_view::npos)
    std::replace(trimmed.begin(), trimmed.end(), '\t', ' ');
  return trimmed;
}

}  // namespace

std::vector<NumberedLine> NonBlankLines(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::vector<NumberedLine> lines;
  std::size_t at = 0;
  for (long number = 1; at < text.size(); ++number) {
    std::string line = ReadLine(text, at);
    if (!line.empty()) lines.push_back({number, std::move(line)});
  }
  return lines;
}

bool OptsIn(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::size_t at = 0;
  return ReadLine(text, at) == kExtendedMarker;
}

}  // namespace zentar::assembler::extended
