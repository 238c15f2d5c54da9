/*
 * Measures the display texts of all statements, then writes the reformatted source in aligned
 * columns. It walks the same statements twice because a comment's column depends on the widest
 * text of the whole program, which is known only when the first walk has ended. That first walk
 * also writes pass5.dat, and the widths reach the second one through the shared state.
 */
#include "assembler/pass5.h"

#include <algorithm>
#include <string_view>

#include "assembler/display_texts.h"
#include "assembler/state.h"
#include "assembler/workfiles.h"
#include "common/console.h"
#include "common/text_writer.h"

namespace zentar::assembler {

namespace {

// Measures both display texts of every statement and writes pass5.dat.
void WriteDisplayTexts(AssemblerState& state, const Statements& statements) {
  RecordWriter pass5(WorkFile::Pass5);
  RequireStatements(statements, WorkFile::Pass4);
  for (const FieldRecord& record : statements) {
    state.longestFormatted = std::max(state.longestFormatted, FormattedSize(record));
    state.longestLogFormat = std::max(state.longestLogFormat, LogFormatSize(record));
    pass5.Write(record);
  }
  pass5.Close();
}

void WriteReformattedSource(const AssemblerState& state, const Statements& statements) {
  TextWriter source(state.fmtName, Unfinished::KeptIfEmpty);
  RequireStatements(statements, WorkFile::Pass5);
  for (const FieldRecord& record : statements) {
    const std::size_t textSize = FormattedSize(record);
    // At most: the label column, the text and the blanks after it, the comment, CR LF.
    const std::size_t most = std::max(state.longestLabel, record.label.size()) + 2 + textSize +
                             state.longestFormatted + 1 + record.comment.size() + 2;
    // `most` is an upper bound, not the length. With longestLabel 5 and longestFormatted 18, the
    // label "loop", the text "ADD count, 01" and the comment "; step" give 5 + 2 + 13 + 18 + 1 + 6
    // + 2 = 47, while the line takes 34, as only 18 + 1 - 13 = 6 blanks follow the text.
    source.WriteMade(most, [&](const auto& put) {
      PutColumnsBeforeComment(
          put, state.longestLabel, record.label, textSize,
          [&](const auto& putText) { PutFormattedText(putText, record); }, state.longestFormatted,
          !record.comment.empty());
      put(record.comment);
      put("\r\n");
    });
  }
  source.Close();
}

}  // namespace

std::string FormattedText(const FieldRecord& record) {
  std::string text;
  text.reserve(FormattedSize(record));
  PutFormattedText([&](std::string_view piece) { text.append(piece); }, record);
  return text;
}

std::string LogFormatText(const FieldRecord& record) {
  std::string text;
  text.reserve(LogFormatSize(record));
  PutLogFormatText([&](std::string_view piece) { text.append(piece); }, record);
  return text;
}

std::string ColumnsBeforeComment(const AssemblerState& state, const std::string& label,
                                 const std::string& text, std::size_t textWidth,
                                 bool commentFollows) {
  std::string columns;
  PutColumnsBeforeComment([&](std::string_view piece) { columns += piece; }, state.longestLabel,
                          label, text.size(), [&](const auto& put) { put(text); }, textWidth,
                          commentFollows);
  return columns;
}

void MeasureLabels(AssemblerState& state) {
  // Starts from zero because std::max can only raise the width. The labels "start" and "loop" give
  // 5, an empty table gives 0.
  state.longestLabel = 0;
  for (const LabelEntry& entry : state.labelTable)
    state.longestLabel = std::max(state.longestLabel, entry.label.size());
}

void RunPass5(AssemblerState& state, const Statements& statements) {
  PrintLine();
  PrintLine("PASS 5 - Writing reformatted ZAS file");
  PrintLine("           " + state.fmtName);
  PrintLine();
  // Cleared before the first walk, which can only raise them: a leftover 99 would push comments
  // far to the right of texts that are 18 wide at most.
  state.longestFormatted = 0;
  state.longestLogFormat = 0;
  MeasureLabels(state);
  WriteDisplayTexts(state, statements);
  WriteReformattedSource(state, statements);
}

}  // namespace zentar::assembler
