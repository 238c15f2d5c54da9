/*
 * Declares the pass that writes the coefficient file from the state.
 */
#pragma once

namespace zentar::assembler {

struct AssemblerState;

void RunPass7(AssemblerState& state);

}  // namespace zentar::assembler
