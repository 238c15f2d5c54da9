#include "assembler/extended/source_lines.h"

#include <algorithm>

#include "common/line_ends.h"

namespace zentar::assembler::extended {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (const auto end = text.find('\x1A'); end != std::string_view::npos) text = text.substr(0, end);
  return text;
}

// The next line, TABs read as spaces and spaces at both ends removed; `at` moves past its end.
std::string ReadLine(std::string_view text, LineEndFinder& lineEnds, std::size_t& at) {
  const std::size_t end = lineEnds.EndOfLineAt(at);
  std::string_view line = text.substr(at, end - at);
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
  LineEndFinder lineEnds(text);
  std::size_t at = 0;
  for (long number = 1; at < text.size(); ++number) {
    std::string line = ReadLine(text, lineEnds, at);
    if (!line.empty()) lines.push_back({number, std::move(line)});
  }
  return lines;
}

bool OptsIn(std::string_view text) {
  text = WithoutByteOrderMark(text);
  // Only the first line is read: the CR that a finder looks for first is looked for in it.
  const std::string_view firstLine = text.substr(0, text.find('\n'));
  LineEndFinder lineEnds(firstLine);
  std::size_t at = 0;
  return ReadLine(firstLine, lineEnds, at) == kExtendedMarker;
}

}  // namespace zentar::assembler::extended
