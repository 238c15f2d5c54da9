#include "assembler/pass1.h"

#include <string>
#include <utility>

#include "assembler/state.h"
#include "common/console.h"
#include "common/editor_lines.h"
#include "common/text.h"

namespace zentar::assembler {

FieldRecord SplitLine(std::string line) {
  FieldRecord fields;
  // The comment goes first, so a ":" or "," inside it has no effect.
  if (const auto semicolon = line.find(';'); semicolon != std::string::npos) {
    std::string statement = line.substr(0, semicolon);
    fields.comment = std::move(line);
    fields.comment.erase(0, semicolon);
    line = std::move(statement);
  }
  std::string_view rest = line;
  if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
    fields.label = TrimSpaces(rest.substr(0, colon));
    rest = rest.substr(colon + 1);
  }
  const std::string statement = TrimSpaces(rest) + " ";
  const auto space = statement.find(' ');
  fields.instruction = statement.substr(0, space);
  const std::string operands = TrimSpaces(std::string_view(statement).substr(space + 1));
  if (const auto comma = operands.find(','); comma != std::string::npos) {
    fields.operand1 = TrimSpaces(std::string_view(operands).substr(0, comma));
    fields.operand2 = TrimSpaces(std::string_view(operands).substr(comma + 1));
  } else {
    fields.operand1 = operands;
  }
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

void RunPass1(AssemblerState& state, const std::vector<std::string>& lines) {
  PrintLine("PASS 1 - Reading input ZAS file");
  PrintLine();
  RecordWriter pass1(WorkFile::Pass1);
  state.statementLines.clear();
  for (const std::string& line : lines) {
    PrintLine(line);
    pass1.Write(SplitLine(line));
    state.statementLines.push_back(static_cast<long>(state.statementLines.size()) + 1);
  }
  pass1.Close();
}

}  // namespace zentar::assembler
