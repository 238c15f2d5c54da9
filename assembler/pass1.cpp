#include "assembler/pass1.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/console.h"
#include "common/editor_lines.h"
#include "common/text.h"

namespace zentar::assembler {

StatementParts CutLine(std::string_view line) {
  const LineHead head = ReadHead(line);
  HeadPlaces places = CutHead(line, TrimmedSpan(line, {0, head.end}), head.colon);
  // Nothing after a label is viewed where the comment starts.
  if (places.instruction.begin == places.instruction.end)
    places.instruction = places.operand1 = {head.end, head.end};
  const auto text = [line](ByteSpan part) {
    return line.substr(part.begin, part.end - part.begin);
  };
  StatementParts parts;
  if (head.end < line.size()) parts.comment = line.substr(head.end);
  if (places.labelled) parts.label = text(places.label);
  parts.instruction = text(places.instruction);
  parts.operand1 = text(places.operand1);
  if (places.twoOperands) parts.operand2 = text(places.operand2);
  return parts;
}

namespace {

// Room for statements is made up front, for as many as the source can hold (a statement
// takes two characters at least, with its line end) but not for more than this: a list that
// grows moves every statement it holds each time.
constexpr std::size_t kStatementsReservedAtMost = 4096;

// Beside the longest part of a line, the others are copied out of it up to this much in
// all; beyond that (a line of two long operands, say) each part is read again from the
// source into a string of its own, so that the line is not held again beside itself.
constexpr std::size_t kCopiedAtMost = 1 << 20;

struct Part {
  std::string FieldRecord::*field;
  std::string_view text;
};

using Parts = std::array<Part, 5>;

// In the order of the line.
Parts PartsOf(const StatementParts& cut) {
  return {{{&FieldRecord::label, cut.label},
           {&FieldRecord::instruction, cut.instruction},
           {&FieldRecord::operand1, cut.operand1},
           {&FieldRecord::operand2, cut.operand2},
           {&FieldRecord::comment, cut.comment}}};
}

// The statement of a line that is not kept, in a fresh record: every part is copied.
void CopyStatement(FieldRecord& record, std::string_view text, long sourceLine) {
  for (const Part& part : PartsOf(CutLine(text)))
    if (!part.text.empty()) record.*part.field = part.text;
  record.sourceLine = sourceLine;
}

const Part& LongestOf(const Parts& parts) {
  return *std::max_element(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
    return a.text.size() < b.text.size();
  });
}

// The statement of `text`, a view into `line`: the longest part takes the line's own
// storage, the others are copied.
FieldRecord StatementOf(std::string&& line, std::string_view text, long sourceLine) {
  const Parts parts = PartsOf(CutLine(text));
  const Part& longest = LongestOf(parts);
  FieldRecord record;
  record.sourceLine = sourceLine;
  for (const Part& part : parts)
    if (&part != &longest) record.*part.field = part.text;
  const auto start = static_cast<std::size_t>(longest.text.data() - line.data());
  line.erase(start + longest.text.size());
  line.erase(0, start);
  record.*longest.field = std::move(line);
  return record;
}

// The same for a line whose parts besides the longest are long too: the line goes first,
// then each part is read again from `source`, where the line began at `lineStart`.
FieldRecord StatementReadAgain(TextReader& source, std::int64_t lineStart, std::string&& line,
                               std::string_view text, long sourceLine) {
  const Parts parts = PartsOf(CutLine(text));
  std::array<std::pair<std::size_t, std::size_t>, 5> places{};
  for (std::size_t index = 0; index < parts.size(); ++index)
    places[index] = {static_cast<std::size_t>(parts[index].text.data() - line.data()),
                     parts[index].text.size()};
  std::string().swap(line);  // a move from an empty string would keep the storage
  const std::int64_t lineEnd = source.Position();
  FieldRecord record;
  record.sourceLine = sourceLine;
  for (std::size_t index = 0; index < parts.size(); ++index) {
    if (places[index].second == 0) continue;
    source.GoBackTo(lineStart + static_cast<std::int64_t>(places[index].first));
    record.*parts[index].field =
        ReadCharacters(source, places[index].second, TabHandling::TabsToSpaces);
  }
  source.GoBackTo(lineEnd);
  return record;
}

bool OthersAreLong(std::string_view text) {
  const Parts parts = PartsOf(CutLine(text));
  return text.size() - LongestOf(parts).text.size() > kCopiedAtMost;
}

}  // namespace

Statements RunPass1(TextReader& source) {
  PrintLine("PASS 1 - Reading input ZAS file");
  PrintLine();
  RecordWriter pass1(WorkFile::Pass1);
  EditorLineCounter editorLines;
  Statements statements;
  statements.reserve(std::min(source.SizeWhenOpened() / 2, kStatementsReservedAtMost));
  // The end is tested after each line, so an empty source fails on its first read.
  do {
    // The usual line is cut where the reader's buffer holds it.
    if (const std::optional<BufferedLine> buffered = FindBufferedLine(source)) {
      const long lineNumber = editorLines.Count(buffered->text.empty(), buffered->ended);
      const std::string_view text = TrimSpacesView(buffered->text);
      if (!text.empty()) {
        PrintLine(text);
        CopyStatement(statements.emplace_back(), text, lineNumber);
        pass1.Write(statements.back());
      }
      source.Consume(buffered->length);
      continue;
    }
    LineEnd ended;
    source.AtEnd();  // the buffer is filled, so that the place is that of the line's start
    const std::int64_t lineStart = source.Position();
    std::string line = ReadTextLine(source, TabHandling::TabsToSpaces, &ended);
    const long lineNumber = editorLines.Count(line.empty(), ended);
    const std::string_view text = TrimSpacesView(line);
    if (text.empty()) continue;
    PrintLine(text);
    if (text.size() > kCopiedAtMost && OthersAreLong(text) && source.CanGoBack())
      statements.push_back(
          StatementReadAgain(source, lineStart, std::move(line), text, lineNumber));
    else
      statements.push_back(StatementOf(std::move(line), text, lineNumber));
    pass1.Write(statements.back());
  } while (!source.AtEnd());
  source.Close();
  pass1.Close();
  return statements;
}

Statements RunPass1(const std::vector<std::string>& lines) {
  PrintLine("PASS 1 - Reading input ZAS file");
  PrintLine();
  RecordWriter pass1(WorkFile::Pass1);
  Statements statements;
  statements.reserve(lines.size());
  for (const std::string& line : lines) {
    PrintLine(line);
    std::string copy = line;
    const std::string_view text = copy;
    statements.push_back(
        StatementOf(std::move(copy), text, static_cast<long>(statements.size()) + 1));
    pass1.Write(statements.back());
  }
  pass1.Close();
  return statements;
}

}  // namespace zentar::assembler
