/*
 * Declares the pass that writes the memory image as a script function.
 */
#pragma once

namespace zentar::assembler {

struct AssemblerState;

void RunPass10(AssemblerState& state);

}  // namespace zentar::assembler
