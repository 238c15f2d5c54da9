// PASS 4: resolves every operand to its value; NAMEREG renames registers on the way.
#pragma once

#include "assembler/fault.h"
#include "assembler/workfiles.h"

namespace zentar::assembler {

struct AssemblerState;

// Resolves the operands of a statement that PASS 3 placed, in source order.
Faults ResolveOperands(AssemblerState& state, FieldRecord& record);

void RunPass4(AssemblerState& state, Statements& statements);

}  // namespace zentar::assembler
