#include "assembler/extended/source_lines.h"

#include "common/text.h"

namespace zentar::assembler::extended {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (const auto end = text.find('\x1A'); end != std::string_view::npos) text = text.substr(0, end);
  return text;
}

std::string ReadLine(std::string_view text, std::size_t& at) {
  std::string line;
  while (at < text.size() && text[at] != '\r' && text[at] != '\n') {
    line += text[at] == '\t' ? ' ' : text[at];
    ++at;
  }
  if (at < text.size() && text[at++] == '\r' && at < text.size() && text[at] == '\n') ++at;
  return line;
}

}  // namespace

std::vector<NumberedLine> NonBlankLines(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::vector<NumberedLine> lines;
  std::size_t at = 0;
  for (long number = 1; at < text.size(); ++number) {
    std::string line = TrimSpaces(ReadLine(text, at));
    if (!line.empty()) lines.push_back({number, std::move(line)});
  }
  return lines;
}

bool OptsIn(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::size_t at = 0;
  return TrimSpaces(ReadLine(text, at)) == kExtendedMarker;
}

}  // namespace zentar::assembler::extended
