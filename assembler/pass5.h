#pragma once

#include <cstddef>
#include <string>

namespace zentar::assembler {

struct AssemblerState;
struct FieldRecord;

// The statement as the reformatted source shows it: "COMPARE count, max".
std::string FormattedText(const FieldRecord& record);
// The same with each resolved value in brackets: "COMPARE count[s0], max[3F]".
std::string LogFormatText(const FieldRecord& record);

// The columns that the reformatted source and the log share: the label right-aligned
// to `longestLabel` with its colon ("  loop: "), or blanks of that width; then `text`;
// then, when a comment follows, blanks up to its column, one past the widest text
// (`textWidth`), or none when `text` is empty. The comment itself is written after this
// text, so that a long one is never copied.
std::string ColumnsBeforeComment(const AssemblerState& state, const std::string& label,
                                 const std::string& text, std::size_t textWidth,
                                 bool commentFollows);

// Writes pass5.dat and the reformatted source, and sets the three column widths.
void RunPass5(AssemblerState& state);

}  // namespace zentar::assembler
