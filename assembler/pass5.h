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
// then the comment, one column past the widest text (`textWidth`), or at once when
// `text` is empty.
std::string AlignedColumns(const AssemblerState& state, const std::string& label,
                           const std::string& text, std::size_t textWidth,
                           const std::string& comment);

// Writes pass5.dat and the reformatted source, and sets the three column widths.
void RunPass5(AssemblerState& state);

}  // namespace zentar::assembler
