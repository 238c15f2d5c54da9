// PASS 2: checks instructions, directives and operand counts; collects the constants.
#pragma once

#include "assembler/fault.h"
#include "assembler/workfiles.h"

namespace zentar::assembler {

struct AssemblerState;

// Checks one statement as it comes from PASS 1 and turns it into its PASS 2 form; a
// good CONSTANT joins the constant table.
Faults CheckStatement(AssemblerState& state, FieldRecord& statement);

void RunPass2(AssemblerState& state, Statements& statements);

}  // namespace zentar::assembler
