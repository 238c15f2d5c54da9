// Whether a program name can stand as the design's name in both generated HDL files.
#pragma once

#include <string_view>

namespace zentar::assembler {

// A letter, then letters, digits and single underscores, not ending in one, and no
// reserved word of VHDL (in any case) or of Verilog: the names both languages accept.
bool IsHdlIdentifier(std::string_view name);

}  // namespace zentar::assembler
