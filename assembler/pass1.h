// PASS 1: reads the source, echoes its non-blank lines and cuts each into a statement,
// which it writes to "pass1.dat" and hands on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/line_cut.h"
#include "assembler/workfiles.h"
#include "common/text_reader.h"

namespace zentar::assembler {

// Label, instruction, operands and comment of a trimmed, non-blank source line, as views
// into it: the text before the comment cut as CutHead cuts it.
StatementParts CutLine(std::string_view line);

Statements RunPass1(TextReader& source);
// The same for the plain program of an extended source; line i (from 1) is statement i.
Statements RunPass1(const std::vector<std::string>& lines);

}  // namespace zentar::assembler
