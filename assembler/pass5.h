#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "assembler/workfiles.h"

namespace zentar::assembler {

struct AssemblerState;

// The statement as the reformatted source shows it: "COMPARE count, max".
std::string FormattedText(const FieldRecord& record);
// The same with each resolved value in brackets: "COMPARE count[s0], max[3F]".
std::string LogFormatText(const FieldRecord& record);

// Blanks handed to `write` in pieces of a fixed text.
template <typename Write>
void PutBlanks(Write&& write, std::size_t count) {
  constexpr std::string_view kBlanks =
      "                                                                ";
  for (; count > 0; count -= std::min(count, kBlanks.size()))
    write(kBlanks.substr(0, std::min(count, kBlanks.size())));
}

// The columns that the reformatted source and the log share: the label right-aligned
// to `longestLabel` with its colon ("  loop: "), or blanks of that width; then a text of
// `textSize` characters, which `putText` hands to the callable it is given; then, when a
// comment follows, blanks up to its column, one past the widest text (`textWidth`), or
// none when the text is empty. Everything goes to `write` piece by piece, as the comment
// after it does, so that a long label, text or column is never copied.
template <typename Write, typename PutText>
void PutColumnsBeforeComment(Write&& write, std::size_t longestLabel, std::string_view label,
                             std::size_t textSize, PutText&& putText, std::size_t textWidth,
                             bool commentFollows) {
  if (label.empty()) {
    PutBlanks(write, longestLabel + 2);
  } else {
    PutBlanks(write, longestLabel - std::min(longestLabel, label.size()));
    write(label);
    write(": ");
  }
  putText(write);
  if (commentFollows && textSize > 0)
    PutBlanks(write, textWidth + 1 - std::min(textWidth, textSize));
}

// The same as a text, for the reformatted source made in memory.
std::string ColumnsBeforeComment(const AssemblerState& state, const std::string& label,
                                 const std::string& text, std::size_t textWidth,
                                 bool commentFollows);

// Sets `longestLabel` from the label table.
void MeasureLabels(AssemblerState& state);

// Writes pass5.dat (every statement with both display texts) and the reformatted source,
// and sets the three column widths.
void RunPass5(AssemblerState& state, const Statements& statements);

}  // namespace zentar::assembler
