/*
 * The function takes the assembler's state and leaves it untouched.
 */
#include "assembler/pass6.h"

#include "assembler/state.h"

void RunPass6(AssemblerState&) {}
