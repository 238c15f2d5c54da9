// PASS 2: checks instructions, directives and operand counts; collects the constants.
#pragma once

namespace zentar::assembler {

struct AssemblerState;

void RunPass2(AssemblerState& state);

}  // namespace zentar::assembler
