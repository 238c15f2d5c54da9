// PASS 3: gives every statement its address and collects the line labels.
#pragma once

namespace zentar::assembler {

struct AssemblerState;

void RunPass3(AssemblerState& state);

}  // namespace zentar::assembler
