#pragma once

#include "assembler/workfiles.h"

namespace zentar::assembler {

struct AssemblerState;

// Encodes every statement into the MemoryImage and writes the log.
void RunPass6(AssemblerState& state, const Statements& statements);

}  // namespace zentar::assembler
