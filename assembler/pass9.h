/*
 * Declares the pass that writes the Verilog memory definition file.
 */
#pragma once

namespace zentar::assembler {

struct AssemblerState;

void RunPass9(AssemblerState& state);

}  // namespace zentar::assembler
