#include "assembler/pass5.h"

#include <algorithm>
#include <string_view>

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
  do {
    const FieldRecord record = pass5.Read();
    WriteColumnsBeforeComment(source, state, record.label, record.formatted, state.longestFormatted,
                              !record.comment.empty());
    source.WriteLine(record.comment);
  } while (!pass5.AtEnd());
  source.Close();
}

}  // namespace

// Each text is made at its final size: a long operand is not held in a string of twice
// its length.
std::string FormattedText(const FieldRecord& record) {
  std::string text;
  text.reserve(record.instruction.size() + record.operand1.size() + record.operand2.size() + 3);
  text += record.instruction;
  if (!record.operand1.empty()) (text += " ") += record.operand1;
  if (!record.operand2.empty()) (text += ", ") += record.operand2;
  return text;
}

std::string LogFormatText(const FieldRecord& record) {
  const bool show1 = record.operand1 != record.op1Value;
  const bool show2 = record.operand2 != record.op2Value;
  std::string text;
  text.reserve(record.instruction.size() + record.operand1.size() + record.operand2.size() +
               (show1 ? record.op1Value.size() + 2 : 0) + (show2 ? record.op2Value.size() + 2 : 0) +
               3);
  text += record.instruction;
  if (!record.operand1.empty()) (text += " ") += record.operand1;
  if (show1) ((text += "[") += record.op1Value) += "]";
  if (!record.operand2.empty()) (text += ", ") += record.operand2;
  if (show2) ((text += "[") += record.op2Value) += "]";
  return text;
}

namespace {

void WriteBlanks(TextWriter& output, std::size_t count) {
  static const std::string kBlanks(256, ' ');
  for (; count > 0; count -= std::min(count, kBlanks.size()))
    output.WriteText(std::string_view(kBlanks).substr(0, std::min(count, kBlanks.size())));
}

}  // namespace

void WriteColumnsBeforeComment(TextWriter& output, const AssemblerState& state,
                               const std::string& label, const std::string& text,
                               std::size_t textWidth, bool commentFollows) {
  if (label.empty()) {
    WriteBlanks(output, state.longestLabel + 2);
  } else {
    WriteBlanks(output, state.longestLabel - std::min(state.longestLabel, label.size()));
    output.WriteText(label);
    output.WriteText(": ");
  }
  output.WriteText(text);
  if (commentFollows && !text.empty())
    WriteBlanks(output, textWidth + 1 - std::min(textWidth, text.size()));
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
