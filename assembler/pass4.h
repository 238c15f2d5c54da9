// PASS 4: resolves every operand to its value; NAMEREG renames registers on the way.
#pragma once

#include "assembler/fault.h"
#include "assembler/workfiles.h"

namespace zentar::isa {
struct Instruction;
}

namespace zentar::assembler {

struct AssemblerState;

// Resolves the operands of a statement that PASS 3 placed, in source order.
Faults ResolveOperands(AssemblerState& state, FieldRecord& record);
// The same for a caller that has the entry of the statement's instruction at hand (nullptr
// for none or an unknown word).
Faults ResolveOperands(AssemblerState& state, FieldRecord& record, const isa::Instruction* entry);

void RunPass4(AssemblerState& state, Statements& statements);

}  // namespace zentar::assembler
