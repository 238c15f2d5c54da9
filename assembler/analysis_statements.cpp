#include "assembler/analysis_statements.h"

#include <algorithm>

#include "assembler/pass1.h"
#include "assembler/workfiles.h"
#include "common/editor_lines.h"

namespace zentar::assembler {

namespace {

constexpr char kEndOfFileMark = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The source as the line reader sees it: a byte-order mark at the start skipped, nothing
// from the end-of-file mark on.
std::string_view ReadableText(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (const auto mark = text.find(kEndOfFileMark); mark != std::string_view::npos)
    text = text.substr(0, mark);
  return text;
}

// The editor column of byte `offset` of `line`: a UTF-8 sequence counts once.
long ColumnOf(std::string_view line, std::size_t offset, bool ascii) {
  if (ascii) return static_cast<long>(offset) + 1;
  long column = 1;
  for (std::size_t index = 0; index < offset && index < line.size(); ++index)
    if ((static_cast<unsigned char>(line[index]) & 0xC0) != 0x80) ++column;
  return column;
}

bool IsAscii(std::string_view text) {
  // Without a branch per character: the high bits of all of them together.
  unsigned char highBits = 0;
  for (const char c : text) highBits |= static_cast<unsigned char>(c);
  return highBits < 0x80;
}

// Where the line that starts at `position` ends: at its CR or LF, or at the end. Both
// searches are memchr scans, much faster than a test of every byte for two values; a text
// without CR (`carriageReturns` false) is searched for LF only.
std::size_t LineEndAt(std::string_view text, std::size_t position, bool carriageReturns) {
  const std::size_t end = std::min(text.find('\n', position), text.size());
  if (!carriageReturns) return end;
  return std::min(text.substr(0, end).find('\r', position), end);
}

std::size_t LineFeeds(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
    ++count;
  return count;
}

// Where `part`, a view into `line`, stands; an empty part that views nothing stands at
// `otherwise`.
ByteSpan PlaceOf(std::string_view line, std::string_view part, std::size_t otherwise) {
  if (part.data() == nullptr || part.data() < line.data() ||
      part.data() > line.data() + line.size())
    return {otherwise, otherwise};
  const auto begin = static_cast<std::size_t>(part.data() - line.data());
  return {begin, begin + part.size()};
}

void ReadStatements(std::string_view text, bool withComments,
                    std::vector<AnalysedStatement>& statements) {
  statements.reserve(LineFeeds(text) + 1);
  EditorLineCounter editorLines;
  const bool carriageReturns = text.find('\r') != std::string_view::npos;
  std::size_t position = 0;
  // As the line reader does: a text that ends with a line end has no empty line after it.
  while (position < text.size()) {
    const std::size_t end = LineEndAt(text, position, carriageReturns);
    const std::string_view raw = text.substr(position, end - position);
    const LineEnd ended = end == text.size()  ? LineEnd::EndOfFile
                          : text[end] == '\r' ? LineEnd::CarriageReturn
                                              : LineEnd::LineFeed;
    position = end + 1;
    const long lineNumber = editorLines.Count(raw.empty(), ended);
    const std::size_t semicolon = std::min(raw.find(';'), raw.size());
    const std::string_view head = raw.substr(0, semicolon);
    const std::size_t lead = std::min(head.find_first_not_of(' '), head.size());
    if (lead == head.size() && semicolon == raw.size()) continue;  // a blank line
    // Without its spaces at both ends; those before it are counted already.
    const std::string_view rest = head.substr(lead);
    const std::string_view trimmed = rest.substr(0, rest.find_last_not_of(' ') + 1);
    const StatementParts parts = CutLine(trimmed);
    AnalysedStatement& statement = statements.emplace_back();
    statement.head = head;
    statement.line = lineNumber;
    statement.ascii = IsAscii(head);
    if (withComments && semicolon < raw.size()) {
      const std::string_view comment = raw.substr(semicolon);
      statement.comment = comment.substr(0, comment.find_last_not_of(' ') + 1);
    }
    const auto inLine = [lead](ByteSpan span) {
      return ByteSpan{lead + span.begin, lead + span.end};
    };
    const ByteSpan label = PlaceOf(trimmed, parts.label, 0);
    const ByteSpan instruction = PlaceOf(trimmed, parts.instruction, label.end);
    const ByteSpan operand1 = PlaceOf(trimmed, parts.operand1, instruction.end);
    const ByteSpan operand2 = PlaceOf(trimmed, parts.operand2, operand1.end);
    statement.label = inLine(label);
    statement.instruction = inLine(instruction);
    statement.operand1 = inLine(operand1);
    statement.operand2 = inLine(operand2);
    statement.whole = inLine({0, trimmed.size()});
  }
}

}  // namespace

void AnalysedStatement::PutSpan(SourceSpan& span, ByteSpan part) const {
  span.line = line;
  span.column = ColumnOf(head, part.begin, ascii);
  span.endColumn = ColumnOf(head, part.end, ascii);
}

SourceStatements::SourceStatements(std::string_view source, bool withComments) {
  std::string_view text = ReadableText(source);
  // A TAB reads as a space; only a text that holds one is copied.
  if (std::size_t tab = text.find('\t'); tab != std::string_view::npos) {
    spaced_.assign(text);
    for (; tab != std::string::npos; tab = spaced_.find('\t', tab + 1)) spaced_[tab] = ' ';
    text = spaced_;
  }
  ReadStatements(text, withComments, statements_);
}

}  // namespace zentar::assembler
