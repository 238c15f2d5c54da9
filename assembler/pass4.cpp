#include "assembler/pass4.h"

#include "assembler/state.h"

void RunPass4(AssemblerState&) {}
