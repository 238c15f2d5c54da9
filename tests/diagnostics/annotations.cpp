/*
 * Turns the error and warning annotations in a source's comments into the diagnostic lines
 * expected for it. ExpectedFromAnnotations splits each line at its first semicolon and finds the
 * annotations in the second part. A column comes from the number after @, or else from
 * QuotedTextColumn, which looks up the message's quoted text in the code part. An annotation that
 * yields no column goes to problems instead of lines.
 */
#include "tests/diagnostics/annotations.h"

#include <cctype>
#include <optional>
#include <regex>

namespace zentar::test_support {

namespace {

// Ends a line at LF, CR LF or a lone CR, so "a\r\nb\rc" gives a, b and c. Blank lines are kept,
// since the caller counts lines by position. The views point into source, which must outlive them.
std::vector<std::string_view> SourceLines(std::string_view source) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < source.size(); ++at) {
    if (source[at] != '\r' && source[at] != '\n') continue;
    lines.push_back(source.substr(start, at - start));
    if (source[at] == '\r' && at + 1 < source.size() && source[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < source.size()) lines.push_back(source.substr(start));
  return lines;
}

// The column of the byte at `offset`: UTF-8 continuation bytes add nothing.
long ColumnOf(std::string_view line, std::size_t offset) {
  // Columns start at 1. After one two-byte character the offset is 2 and the column is 2 as well.
  long column = 1;
  for (std::size_t at = 0; at < offset; ++at)
    if ((static_cast<unsigned char>(line[at]) & 0xC0) != 0x80) ++column;
  return column;
}

bool IsNameCharacter(char c) {
  // The cast matters for bytes above 127: isalnum is undefined for negative values.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Where `word` first stands in `code` with no name character on either side.
std::optional<std::size_t> WordOffset(std::string_view code, std::string_view word) {
  // An empty word would match at offset 0, and word[0] and back() need at least one character.
  if (word.empty()) return std::nullopt;
  for (auto at = code.find(word); at != std::string_view::npos; at = code.find(word, at + 1)) {
    // An edge is checked only where the word itself has a name character there. In "LOAD s10, s1"
    // the word s1 is passed over at offset 5, because a 0 follows, and found at 10.
    const bool startsWord = at == 0 || !IsNameCharacter(code[at - 1]) || !IsNameCharacter(word[0]);
    const std::size_t end = at + word.size();
    const bool endsWord =
        end == code.size() || !IsNameCharacter(code[end]) || !IsNameCharacter(word.back());
    if (startsWord && endsWord) return at;
  }
  return std::nullopt;
}

// The column of the first text in quotes in `message` that stands in `code`.
std::optional<long> QuotedTextColumn(std::string_view code, std::string_view message) {
  // Quotes are paired from left to right, and a pair whose text is not in the code gives way to
  // the next pair.
  for (auto open = message.find('\''); open != std::string_view::npos;) {
    const auto close = message.find('\'', open + 1);
    if (close == std::string_view::npos) break;
    if (const auto offset = WordOffset(code, message.substr(open + 1, close - open - 1)))
      return ColumnOf(code, *offset);
    open = message.find('\'', close + 1);
  }
  return std::nullopt;
}

}  // namespace

ExpectedDiagnostics ExpectedFromAnnotations(std::string_view fileName, std::string_view source) {
  static const std::regex annotation(R"(;\s*(error|warning)(@([0-9]+))?:\s*)");
  ExpectedDiagnostics expected;
  long number = 0;
  for (std::string_view line : SourceLines(source)) {
    ++number;
    const auto comment = line.find(';');
    if (comment == std::string_view::npos) continue;
    // Searching only the part before the semicolon keeps a quoted word from matching itself in the
    // annotation.
    const std::string_view code = line.substr(0, comment);
    const std::string text(line.substr(comment));
    std::vector<std::smatch> found(std::sregex_iterator(text.begin(), text.end(), annotation),
                                   std::sregex_iterator());
    for (std::size_t index = 0; index < found.size(); ++index) {
      const std::smatch& match = found[index];
      const std::size_t from = static_cast<std::size_t>(match.position(0) + match.length(0));
      // A message runs up to the next annotation, so "; error: a ; warning: b" gives "a" and "b"
      // once the trailing blanks are cut.
      const std::size_t to = index + 1 < found.size()
                                 ? static_cast<std::size_t>(found[index + 1].position(0))
                                 : text.size();
      std::string message = text.substr(from, to - from);
      message.erase(message.find_last_not_of(" \t") + 1);
      std::optional<long> column;
      if (match[3].matched)
        column = std::stol(match[3].str());
      else
        column = QuotedTextColumn(code, message);
      const std::string where = std::string(fileName) + ":" + std::to_string(number);
      // Recorded without stopping, so one pass names every annotation that needs an explicit
      // column.
      if (!column) {
        expected.problems.push_back(where + ": no quoted text of '" + message +
                                    "' stands in the line; give the column as " + match[1].str() +
                                    "@COLUMN:");
        continue;
      }
      // Lines are added in source order, from left to right within a line, and the test compares
      // them in that order.
      expected.lines.push_back(where + ":" + std::to_string(*column) + ": " + match[1].str() +
                               ": " + message);
    }
  }
  return expected;
}

}  // namespace zentar::test_support
