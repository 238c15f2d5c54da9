#pragma once

namespace zentar::assembler {

struct AssemblerState;

void RunPass4(AssemblerState& state);

}  // namespace zentar::assembler
