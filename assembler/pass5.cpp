#include "assembler/pass5.h"

#include <algorithm>

#include "assembler/state.h"
#include "assembler/workfiles.h"
#include "common/console.h"
#include "common/text_writer.h"

namespace zentar::assembler {

namespace {

void MeasureLabels(AssemblerState& state) {
  for (const LabelEntry& entry : state.labelTable)
    state.longestLabel = std::max(state.longestLabel, entry.label.size());
}

// Reads pass4.dat, adds both display texts to every record and measures them.
void WriteDisplayTexts(AssemblerState& state) {
  RecordReader pass4(WorkFile::Pass4, state);
  RecordWriter pass5(WorkFile::Pass5);
  // The file holds at least one record when this pass runs; reading comes before the test.
  FieldRecord record;
  do {
    pass4.Read(record);  // empties the two display texts, which pass4.dat does not hold
    AppendFormattedText(record.formatted, record);
    AppendLogFormatText(record.logFormat, record);
    state.longestFormatted = std::max(state.longestFormatted, record.formatted.size());
    state.longestLogFormat = std::max(state.longestLogFormat, record.logFormat.size());
    pass5.Write(record);
  } while (!pass4.AtEnd());
  pass5.Close();
}

void WriteReformattedSource(const AssemblerState& state) {
  RecordReader pass5(WorkFile::Pass5, state);
  TextWriter source(state.fmtName, Unfinished::KeptIfEmpty);
  FieldRecord record;
  std::string line;
  do {
    pass5.Read(record);
    line.clear();
    AppendColumnsBeforeComment(line, state, record.label, record.formatted, state.longestFormatted,
                               !record.comment.empty());
    source.WriteLine(line, record.comment);
  } while (!pass5.AtEnd());
  source.Close();
}

}  // namespace

std::string FormattedText(const FieldRecord& record) {
  std::string text;
  AppendFormattedText(text, record);
  return text;
}

std::string LogFormatText(const FieldRecord& record) {
  std::string text;
  AppendLogFormatText(text, record);
  return text;
}

void AppendFormattedText(std::string& text, const FieldRecord& record) {
  text.append(record.instruction);
  if (!record.operand1.empty()) text.append(" ").append(record.operand1);
  if (!record.operand2.empty()) text.append(", ").append(record.operand2);
}

void AppendLogFormatText(std::string& text, const FieldRecord& record) {
  text.append(record.instruction);
  if (!record.operand1.empty()) text.append(" ").append(record.operand1);
  if (record.operand1 != record.op1Value) text.append("[").append(record.op1Value).append("]");
  if (!record.operand2.empty()) text.append(", ").append(record.operand2);
  if (record.operand2 != record.op2Value) text.append("[").append(record.op2Value).append("]");
}

void AppendColumnsBeforeComment(std::string& line, const AssemblerState& state,
                                std::string_view label, std::string_view text,
                                std::size_t textWidth, bool commentFollows) {
  if (label.empty()) {
    line.append(state.longestLabel + 2, ' ');
  } else {
    line.append(state.longestLabel - std::min(state.longestLabel, label.size()), ' ');
    line.append(label).append(": ");
  }
  line.append(text);
  if (commentFollows && !text.empty())
    line.append(textWidth + 1 - std::min(textWidth, text.size()), ' ');
}

void RunPass5(AssemblerState& state) {
  PrintLine();
  PrintLine("PASS 5 - Writing reformatted ZAS file");
  PrintLine("           " + state.fmtName);
  PrintLine();
  state.longestLabel = 0;
  state.longestFormatted = 0;
  state.longestLogFormat = 0;
  MeasureLabels(state);
  WriteDisplayTexts(state);
  WriteReformattedSource(state);
}

}  // namespace zentar::assembler
