// PASS 1: reads the source, echoes its non-blank lines and splits them into "pass1.dat".
#pragma once

#include <string>
#include <vector>

#include "assembler/workfiles.h"
#include "common/text_reader.h"

namespace zentar::assembler {

struct AssemblerState;

// Label, instruction, operands and comment of a trimmed, non-blank source line, as views
// into it: PASS 1 writes them to "pass1.dat" without copying any part of a long line.
StatementParts CutLine(std::string_view line);

void RunPass1(AssemblerState& state, TextReader& source);
// The same for the plain program of an extended source; line i (from 1) is statement i.
void RunPass1(AssemblerState& state, const std::vector<std::string>& lines);

}  // namespace zentar::assembler
