// PASS 2: checks instructions, directives and operand counts; collects the constants.
#pragma once

#include "assembler/workfiles.h"

namespace zentar::assembler {

struct AssemblerState;

// Checks one statement of "pass1.dat" and turns it into its "pass2.dat" form; prints the
// statement's message blocks and sets errorsFound when it has an error.
void CheckStatement(AssemblerState& state, FieldRecord& statement);

void RunPass2(AssemblerState& state);

}  // namespace zentar::assembler
