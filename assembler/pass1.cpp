#include "assembler/pass1.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "assembler/state.h"
#include "common/console.h"
#include "common/editor_lines.h"
#include "common/text.h"

namespace zentar::assembler {

namespace {

// The stretch [begin, end) of `text` without its leading and trailing spaces.
ByteSpan Trimmed(std::string_view text, std::size_t begin, std::size_t end) {
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  return {begin, end};
}

std::string TextOf(std::string_view text, ByteSpan span) {
  return std::string(text.substr(span.begin, span.end - span.begin));
}

}  // namespace

FieldRecord SplitLine(std::string line, FieldSpans* spans) {
  FieldRecord fields;
  // The comment goes first, so a ":" or "," inside it has no effect.
  if (const auto semicolon = line.find(';'); semicolon != std::string::npos) {
    std::string statement = line.substr(0, semicolon);
    fields.comment = std::move(line);
    fields.comment.erase(0, semicolon);
    line = std::move(statement);
  }
  const std::string_view text = line;
  FieldSpans found;
  std::size_t restBegin = 0;
  if (const auto colon = text.find(':'); colon != std::string_view::npos) {
    found.label = Trimmed(text, 0, colon);
    restBegin = colon + 1;
  }
  const ByteSpan rest = Trimmed(text, restBegin, text.size());
  const std::size_t space = std::min(text.find(' ', rest.begin), rest.end);
  found.instruction = {rest.begin, space};
  const ByteSpan operands = Trimmed(text, space, rest.end);
  const auto comma = text.substr(0, operands.end).find(',', operands.begin);
  if (comma != std::string_view::npos) {
    found.operand1 = Trimmed(text, operands.begin, comma);
    found.operand2 = Trimmed(text, comma + 1, operands.end);
  } else {
    found.operand1 = operands;
    found.operand2 = {operands.end, operands.end};
  }
  fields.label = TextOf(text, found.label);
  fields.instruction = TextOf(text, found.instruction);
  fields.operand1 = TextOf(text, found.operand1);
  fields.operand2 = TextOf(text, found.operand2);
  if (spans != nullptr) *spans = found;
  return fields;
}

void RunPass1(AssemblerState& state, TextReader& source) {
  PrintLine("PASS 1 - Reading input ZAS file");
  PrintLine();
  RecordWriter pass1(WorkFile::Pass1);
  EditorLineCounter editorLines;
  state.statementLines.clear();
  // The end is tested after each line, so an empty source fails on its first read.
  do {
    LineEnd ended;
    std::string read = ReadTextLine(source, TabHandling::TabsToSpaces, &ended);
    const long lineNumber = editorLines.Count(read.empty(), ended);
    std::string line = TrimSpaces(std::move(read));
    if (line.empty()) continue;
    PrintLine(line);
    pass1.Write(SplitLine(std::move(line)));
    state.statementLines.push_back(lineNumber);
  } while (!source.AtEnd());
  source.Close();
  pass1.Close();
}

}  // namespace zentar::assembler
