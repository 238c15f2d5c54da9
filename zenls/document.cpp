/*
 * Keeps an open document's text, line index and analysis in step, and converts between the
 * analysis's lines and columns from 1 and the protocol's positions from 0 in UTF-16 units. The
 * constructor and Change both end in Check, which replaces all earlier results. References into
 * the analysis or instructions, and views of the text, therefore must not be used across a Change.
 */
#include "zenls/document.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "zenls/instruction_facts.h"
#include "zenls/uri.h"

namespace zentar::zenls {

namespace {

constexpr std::size_t kLargestInclude = 8U << 20;

// "/a/x.zas" gives "/a", and "/x.zas" gives an empty string, which still names the root once the
// caller adds "/".
std::string Directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes;
  char piece[65536];
  // The last piece is usually short: read then fails but gcount is above zero, so the piece is
  // still appended before the loop ends.
  while (file.read(piece, sizeof piece) || file.gcount() > 0) {
    bytes.append(piece, static_cast<std::size_t>(file.gcount()));
    // Tested after each piece, so a huge file is given up at most one piece past the limit. The
    // caller sees the same result as for a file that cannot be opened.
    if (bytes.size() > kLargestInclude) return std::nullopt;
  }
  return bytes;
}

// Why a text is not checked, or empty.
std::string TooLargeToCheck(const LineIndex& lines, std::string_view text) {
  if (lines.LineCount() > kMostCheckedLines)
    return "not checked: " + std::to_string(lines.LineCount()) + " lines, more than the " +
           std::to_string(kMostCheckedLines) + " zenls checks";
  for (long line = 0; line < lines.LineCount(); ++line)
    if (lines.Line(text, line).size() > kLongestCheckedLine)
      return "not checked: line " + std::to_string(line + 1) + " is longer than " +
             std::to_string(kLongestCheckedLine) + " bytes";
  return {};
}

}  // namespace

// lines_ is built from the member text_, not the moved parameter; this relies on text_ being
// declared before lines_.
Document::Document(std::string uri, long version, std::string text)
    : uri_(std::move(uri)), version_(version), text_(std::move(text)), lines_(text_) {
  Check();
}

void Document::Change(long version, std::vector<TextChange>& changes) {
  version_ = version;
  ApplyChanges(text_, lines_, changes);
  Check();
}

void Document::Check() {
  // Cleared first, so that a document that has grown too large does not keep the findings of its
  // former text.
  analysis_ = {};
  instructions_.clear();
  notChecked_ = TooLargeToCheck(lines_, text_);
  if (!notChecked_.empty()) return;
  assembler::AnalysisOptions options;
  const std::optional<std::string> path = PathFromUri(uri_);
  if (path) {
    options.fileName = *path;
    const std::string folder = Directory(*path);
    options.readInclude = [folder](const std::string& included) -> std::optional<std::string> {
      // Relative includes are looked up from the document's folder, not from the server's working
      // directory.
      return ReadWholeFile(included.starts_with("/") ? included : folder + "/" + included);
    };
  }
  analysis_ = assembler::Analyse(text_, options);
  // Hover needs of a statement only its instruction, address and word; the rest of the
  // statement facts would be held for as long as the document is open.
  for (const assembler::StatementFacts& statement : analysis_.statements) {
    const MnemonicFacts* facts = FindMnemonic(statement.mnemonic);
    // Statements from an included file are left out, since their line numbers belong to another
    // text. The facts pointer is stored, so the table behind it must outlive the document.
    if (!facts || !statement.mnemonicSpan.file.empty()) continue;
    instructions_.push_back({statement.mnemonicSpan.line, statement.mnemonicSpan.column,
                             statement.mnemonicSpan.endColumn, facts, statement.address,
                             statement.word});
  }
  instructions_.shrink_to_fit();
  analysis_.statements.clear();
  analysis_.statements.shrink_to_fit();
}

// The span must lie in this document; one from an included file would be measured against the
// wrong line.
Range Document::RangeOf(const assembler::SourceSpan& span) const {
  const long line = span.line - 1;
  const std::string_view text = Line(line);
  // The max keeps the range from running backwards when a span's end lies before its start.
  return {{line, Utf16FromColumn(text, span.column)},
          {line, Utf16FromColumn(text, std::max(span.endColumn, span.column))}};
}

Range Document::NameRange(const assembler::SourceSpan& span, std::string_view name) const {
  const Range whole = RangeOf(span);
  const std::string_view line = Line(span.line - 1);
  const std::size_t from = ByteFromColumn(line, span.column);
  const std::size_t to = ByteFromColumn(line, std::max(span.endColumn, span.column));
  const std::size_t at = line.substr(from, to - from).find(name);
  // An empty name would be found at offset 0 and give an empty range, so it takes the whole span
  // too. For "(port)" and "port", at is 1 and the range leaves out both brackets. The search is
  // exact, so a difference in case also gives the whole span.
  if (name.empty() || at == std::string_view::npos) return whole;
  const long start = Utf16Length(line.substr(0, from + at));
  return {{whole.start.line, start}, {whole.start.line, start + Utf16Length(name)}};
}

std::optional<assembler::SourceSpan> Document::SpanAt(const Position& position) const {
  if (position.line < 0 || position.line >= lines_.LineCount() || position.character < 0)
    return std::nullopt;
  const std::string_view text = Line(position.line);
  // A character equal to the line's length is accepted: the cursor then stands at the line's end.
  if (position.character > Utf16Length(text)) return std::nullopt;
  assembler::SourceSpan span;
  span.line = position.line + 1;
  span.column = ColumnFromUtf16(text, position.character);
  span.endColumn = span.column + 1;
  return span;
}

// A span from column 5 with endColumn 8 holds 5 to 8, so two touching spans both hold the column
// where they meet.
bool SpanHolds(const assembler::SourceSpan& span, long line, long column) {
  return span.file.empty() && span.line == line && span.column <= column &&
         column <= span.endColumn;
}

}  // namespace zentar::zenls
