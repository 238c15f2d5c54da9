// PASS 2: checks instructions, directives and operand counts; collects the constants.
#pragma once

#include "assembler/fault.h"
#include "assembler/workfiles.h"

namespace zentar::isa {
struct Instruction;
}

namespace zentar::assembler {

struct AssemblerState;

// Checks one statement as it comes from PASS 1 and turns it into its PASS 2 form; a
// good CONSTANT joins the constant table.
Faults CheckStatement(AssemblerState& state, FieldRecord& statement);
// The same, also giving the entry of the statement's instruction (nullptr for none or an
// unknown word), which the later checks of the statement take instead of a look-up.
Faults CheckStatement(AssemblerState& state, FieldRecord& statement,
                      const isa::Instruction*& entry);

void RunPass2(AssemblerState& state, Statements& statements);

}  // namespace zentar::assembler
