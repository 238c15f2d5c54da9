#include "assembler/pass1.h"

#include <string>
#include <string_view>
#include <utility>

#include "assembler/state.h"
#include "common/console.h"
#include "common/editor_lines.h"
#include "common/text.h"

namespace zentar::assembler {

FieldRecord SplitLine(std::string line) {
  FieldRecord fields;
  // The comment goes first, so a ":" or "," inside it has no effect.
  const auto semicolon = line.find(';');
  std::string_view statement = std::string_view(line).substr(0, semicolon);
  if (const auto colon = statement.find(':'); colon != std::string_view::npos) {
    fields.label = SpacesTrimmed(statement.substr(0, colon));
    statement.remove_prefix(colon + 1);
  }
  statement = SpacesTrimmed(statement);
  const auto space = statement.find(' ');
  fields.instruction = statement.substr(0, space);
  const std::string_view operands = space == std::string_view::npos
                                        ? std::string_view()
                                        : SpacesTrimmed(statement.substr(space + 1));
  if (const auto comma = operands.find(','); comma != std::string_view::npos) {
    fields.operand1 = SpacesTrimmed(operands.substr(0, comma));
    fields.operand2 = SpacesTrimmed(operands.substr(comma + 1));
  } else {
    fields.operand1 = operands;
  }
  // Last, as the views above look into the line that the comment takes over.
  if (semicolon != std::string::npos) {
    fields.comment = std::move(line);
    fields.comment.erase(0, semicolon);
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

}  // namespace zentar::assembler
