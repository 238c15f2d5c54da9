/*
 * Declares the pass that writes the hexadecimal, decimal and memory files.
 */
#pragma once

namespace zentar::assembler {

struct AssemblerState;

void RunPass11(AssemblerState& state);

}  // namespace zentar::assembler
