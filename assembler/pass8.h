/*
 * Declares the pass that writes the VHDL memory definition file.
 */
#pragma once

namespace zentar::assembler {

struct AssemblerState;

void RunPass8(AssemblerState& state);

}  // namespace zentar::assembler
