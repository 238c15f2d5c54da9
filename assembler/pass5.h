#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zentar::assembler {

struct AssemblerState;
struct FieldRecord;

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
// (`textWidth`), or none when `text` is empty. The comment itself is written after this
// text, so that a long one is never copied. Appended to `line`.
void AppendColumnsBeforeComment(std::string& line, const AssemblerState& state,
                                std::string_view label, std::string_view text,
                                std::size_t textWidth, bool commentFollows);

// Writes pass5.dat and the reformatted source, and sets the three column widths.
void RunPass5(AssemblerState& state);

}  // namespace zentar::assembler
