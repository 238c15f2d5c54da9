#include "assembler/pass3.h"

#include "assembler/state.h"

void RunPass3(AssemblerState&) {}
