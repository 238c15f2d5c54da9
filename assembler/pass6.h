#pragma once

namespace zentar::assembler {

struct AssemblerState;

// Encodes every statement of pass5.dat into the MemoryImage and writes the log.
void RunPass6(AssemblerState& state);

}  // namespace zentar::assembler
