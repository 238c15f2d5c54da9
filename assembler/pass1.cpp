#include "assembler/pass1.h"

#include <string>
#include <string_view>
#include <utility>

#include "assembler/state.h"
#include "common/console.h"
#include "common/editor_lines.h"
#include "common/text.h"

namespace zentar::assembler {

StatementParts CutLine(std::string_view line) {
  StatementParts parts;
  // The comment goes first, so a ":" or "," inside it has no effect.
  if (const auto semicolon = line.find(';'); semicolon != std::string_view::npos) {
    parts.comment = line.substr(semicolon);
    line = line.substr(0, semicolon);
  }
  if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    parts.label = TrimSpacesView(line.substr(0, colon));
    line = line.substr(colon + 1);
  }
  line = TrimSpacesView(line);
  const auto space = line.find(' ');
  parts.instruction = line.substr(0, space);
  const std::string_view operands = space == std::string_view::npos
                                        ? line.substr(line.size())
                                        : TrimSpacesView(line.substr(space + 1));
  if (const auto comma = operands.find(','); comma != std::string_view::npos) {
    parts.operand1 = TrimSpacesView(operands.substr(0, comma));
    parts.operand2 = TrimSpacesView(operands.substr(comma + 1));
  } else {
    parts.operand1 = operands;
  }
  return parts;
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
    pass1.Write(CutLine(line));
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
    pass1.Write(CutLine(line));
    state.statementLines.push_back(static_cast<long>(state.statementLines.size()) + 1);
  }
  pass1.Close();
}

}  // namespace zentar::assembler
