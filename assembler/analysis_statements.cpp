#include "assembler/analysis_statements.h"

#include <algorithm>
#include <type_traits>

#include "assembler/line_cut.h"
#include "assembler/workfiles.h"
#include "common/editor_lines.h"
#include "common/line_ends.h"
#include "common/text.h"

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

// Room for statements is made up front for a line of this many characters on average,
// and for no more than kStatementsReservedAtMost statements: a count of the lines would
// cost a fifth of the reading, and room for one statement per two characters would ask
// a small source for a large block. Beyond that the list doubles as it grows, copying
// its statements as plain bytes.
constexpr std::size_t kLikelyLineLength = 32;
constexpr std::size_t kStatementsReservedAtMost = 4096;
static_assert(std::is_trivially_copyable_v<AnalysedStatement>);

void ReadStatements(std::string_view text, bool withComments,
                    std::vector<AnalysedStatement>& statements) {
  statements.reserve(std::min(text.size() / kLikelyLineLength + 1, kStatementsReservedAtMost));
  EditorLineCounter editorLines;
  LineEndFinder lineEnds(text);
  std::size_t position = 0;
  // As the line reader does: a text that ends with a line end has no empty line after it.
  while (position < text.size()) {
    const std::size_t end = lineEnds.EndOfLineAt(position);
    // Views made from places known to lie in the text, without substr's range checks.
    const std::string_view raw(text.data() + position, end - position);
    const LineEnd ended = end == text.size()  ? LineEnd::EndOfFile
                          : text[end] == '\r' ? LineEnd::CarriageReturn
                                              : LineEnd::LineFeed;
    position = end + 1;
    const long lineNumber = editorLines.Count(raw.empty(), ended);
    const LineHead head = ReadHead(raw);
    const bool commented = head.end < raw.size();
    // The statement without its spaces at both ends, cut as PASS 1 cuts the trimmed line.
    const ByteSpan whole = TrimmedSpan(raw, {0, head.end});
    if (whole.begin == whole.end && !commented) continue;  // a blank line
    const HeadPlaces places = CutHead(raw, whole, head.colon);
    AnalysedStatement& statement = statements.emplace_back();
    statement.head = {raw.data(), head.end};
    statement.line = lineNumber;
    statement.ascii = IsAscii(statement.head);
    if (withComments && commented) {
      const std::string_view comment = raw.substr(head.end);
      statement.comment = comment.substr(0, comment.find_last_not_of(' ') + 1);
    }
    // A missing label stands at the statement's start, a missing second operand after the
    // first.
    statement.label = places.labelled ? places.label : ByteSpan{whole.begin, whole.begin};
    statement.instruction = places.instruction;
    statement.operand1 = places.operand1;
    statement.operand2 =
        places.twoOperands ? places.operand2 : ByteSpan{places.operand1.end, places.operand1.end};
    statement.whole = whole;
  }
}

}  // namespace

long AnalysedStatement::CountedColumnOf(std::size_t offset) const {
  long column = 1;
  for (std::size_t index = 0; index < offset && index < head.size(); ++index)
    if ((static_cast<unsigned char>(head[index]) & 0xC0) != 0x80) ++column;
  return column;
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
