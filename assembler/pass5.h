#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "assembler/workfiles.h"

namespace zentar {
class TextWriter;
}

namespace zentar::assembler {

struct AssemblerState;

// The statement as the reformatted source shows it: "COMPARE count, max".
std::string FormattedText(const FieldRecord& record);
// The same with each resolved value in brackets: "COMPARE count[s0], max[3F]".
std::string LogFormatText(const FieldRecord& record);
// Both appended to `text`, whose storage is used again from statement to statement.
void AppendFormattedText(std::string& text, const FieldRecord& record);
void AppendLogFormatText(std::string& text, const FieldRecord& record);

// The columns that the reformatted source and the log share: the label right-aligned
// to `longestLabel` with its colon ("  loop: "), or blanks of that width; then `text`;
// then, when a comment follows, blanks up to its column, one past the widest text
// (`textWidth`), or none when `text` is empty. Written piece by piece, as the comment
// after it is, so that a long label, text or column is never copied.
void WriteColumnsBeforeComment(TextWriter& output, const AssemblerState& state,
                               const std::string& label, const std::string& text,
                               std::size_t textWidth, bool commentFollows);

// The same as a text, for the reformatted source made in memory.
std::string ColumnsBeforeComment(const AssemblerState& state, const std::string& label,
                                 const std::string& text, std::size_t textWidth,
                                 bool commentFollows);

// Sets `longestLabel` from the label table.
void MeasureLabels(AssemblerState& state);

// Adds both display texts to every statement, writes pass5.dat and the reformatted source,
// and sets the three column widths.
void RunPass5(AssemblerState& state, Statements& statements);

}  // namespace zentar::assembler
