#include "assembler/pass5.h"

#include <algorithm>
#include <string_view>

#include "assembler/state.h"
#include "assembler/workfiles.h"
#include "common/console.h"
#include "common/text_writer.h"

namespace zentar::assembler {

namespace {

// Adds both display texts to every statement, measures them and writes pass5.dat.
void WriteDisplayTexts(AssemblerState& state, Statements& statements) {
  RecordWriter pass5(WorkFile::Pass5);
  RequireStatements(statements, WorkFile::Pass4);
  for (FieldRecord& record : statements) {
    record.formatted.clear();
    record.logFormat.clear();
    AppendFormattedText(record.formatted, record);
    AppendLogFormatText(record.logFormat, record);
    state.longestFormatted = std::max(state.longestFormatted, record.formatted.size());
    state.longestLogFormat = std::max(state.longestLogFormat, record.logFormat.size());
    pass5.Write(record);
  }
  pass5.Close();
}

void WriteReformattedSource(const AssemblerState& state, const Statements& statements) {
  TextWriter source(state.fmtName, Unfinished::KeptIfEmpty);
  RequireStatements(statements, WorkFile::Pass5);
  for (const FieldRecord& record : statements) {
    WriteColumnsBeforeComment(source, state, record.label, record.formatted, state.longestFormatted,
                              !record.comment.empty());
    source.WriteLine(record.comment);
  }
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

// Each text is made at its final size: a long operand is not held in a string of twice
// its length.
void AppendFormattedText(std::string& text, const FieldRecord& record) {
  text.reserve(text.size() + record.instruction.size() + record.operand1.size() +
               record.operand2.size() + 3);
  text.append(record.instruction);
  if (!record.operand1.empty()) text.append(" ").append(record.operand1);
  if (!record.operand2.empty()) text.append(", ").append(record.operand2);
}

void AppendLogFormatText(std::string& text, const FieldRecord& record) {
  const bool show1 = record.operand1 != record.op1Value;
  const bool show2 = record.operand2 != record.op2Value;
  text.reserve(text.size() + record.instruction.size() + record.operand1.size() +
               record.operand2.size() + (show1 ? record.op1Value.size() + 2 : 0) +
               (show2 ? record.op2Value.size() + 2 : 0) + 3);
  text.append(record.instruction);
  if (!record.operand1.empty()) text.append(" ").append(record.operand1);
  if (show1) text.append("[").append(record.op1Value).append("]");
  if (!record.operand2.empty()) text.append(", ").append(record.operand2);
  if (show2) text.append("[").append(record.op2Value).append("]");
}

namespace {

// The columns before the comment, handed to `write` piece by piece.
template <typename Write>
void PutColumnsBeforeComment(Write&& write, const AssemblerState& state, const std::string& label,
                             const std::string& text, std::size_t textWidth, bool commentFollows) {
  static const std::string kBlanks(256, ' ');
  const auto blanks = [&](std::size_t count) {
    for (; count > 0; count -= std::min(count, kBlanks.size()))
      write(std::string_view(kBlanks).substr(0, std::min(count, kBlanks.size())));
  };
  if (label.empty()) {
    blanks(state.longestLabel + 2);
  } else {
    blanks(state.longestLabel - std::min(state.longestLabel, label.size()));
    write(label);
    write(": ");
  }
  write(text);
  if (commentFollows && !text.empty()) blanks(textWidth + 1 - std::min(textWidth, text.size()));
}

}  // namespace

void WriteColumnsBeforeComment(TextWriter& output, const AssemblerState& state,
                               const std::string& label, const std::string& text,
                               std::size_t textWidth, bool commentFollows) {
  PutColumnsBeforeComment([&](std::string_view piece) { output.WriteText(piece); }, state, label,
                          text, textWidth, commentFollows);
}

std::string ColumnsBeforeComment(const AssemblerState& state, const std::string& label,
                                 const std::string& text, std::size_t textWidth,
                                 bool commentFollows) {
  std::string columns;
  PutColumnsBeforeComment([&](std::string_view piece) { columns += piece; }, state, label, text,
                          textWidth, commentFollows);
  return columns;
}

void MeasureLabels(AssemblerState& state) {
  state.longestLabel = 0;
  for (const LabelEntry& entry : state.labelTable)
    state.longestLabel = std::max(state.longestLabel, entry.label.size());
}

void RunPass5(AssemblerState& state, Statements& statements) {
  PrintLine();
  PrintLine("PASS 5 - Writing reformatted ZAS file");
  PrintLine("           " + state.fmtName);
  PrintLine();
  state.longestFormatted = 0;
  state.longestLogFormat = 0;
  MeasureLabels(state);
  WriteDisplayTexts(state, statements);
  WriteReformattedSource(state, statements);
}

}  // namespace zentar::assembler
