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
    pass4.Read(record);
    record.formatted = FormattedText(record);
    record.logFormat = LogFormatText(record);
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
  do {
    pass5.Read(record);
    source.WriteText(ColumnsBeforeComment(state, record.label, record.formatted,
                                          state.longestFormatted, !record.comment.empty()));
    source.WriteLine(record.comment);
  } while (!pass5.AtEnd());
  source.Close();
}

}  // namespace

std::string FormattedText(const FieldRecord& record) {
  std::string text = record.instruction;
  if (!record.operand1.empty()) text += " " + record.operand1;
  if (!record.operand2.empty()) text += ", " + record.operand2;
  return text;
}

std::string LogFormatText(const FieldRecord& record) {
  std::string text = record.instruction;
  if (!record.operand1.empty()) text += " " + record.operand1;
  if (record.operand1 != record.op1Value) text += "[" + record.op1Value + "]";
  if (!record.operand2.empty()) text += ", " + record.operand2;
  if (record.operand2 != record.op2Value) text += "[" + record.op2Value + "]";
  return text;
}

std::string ColumnsBeforeComment(const AssemblerState& state, const std::string& label,
                                 const std::string& text, std::size_t textWidth,
                                 bool commentFollows) {
  std::string line;
  if (label.empty()) {
    line.assign(state.longestLabel + 2, ' ');
  } else {
    line.assign(state.longestLabel - std::min(state.longestLabel, label.size()), ' ');
    line += label + ": ";
  }
  line += text;
  if (commentFollows && !text.empty())
    line.append(textWidth + 1 - std::min(textWidth, text.size()), ' ');
  return line;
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
