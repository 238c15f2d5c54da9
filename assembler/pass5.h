#pragma once

#include <string>

struct AssemblerState;
struct FieldRecord;

// The statement as the reformatted source shows it: "COMPARE count, max".
std::string FormattedText(const FieldRecord& record);
// The same with each resolved value in brackets: "COMPARE count[s0], max[3F]".
std::string LogFormatText(const FieldRecord& record);

// Writes pass5.dat and the reformatted source, and sets the three column widths.
void RunPass5(AssemblerState& state);
