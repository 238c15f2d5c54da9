#include "assembler/pass2.h"

#include "assembler/state.h"

void RunPass2(AssemblerState&) {}
