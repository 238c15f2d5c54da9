#include "assembler/pass10.h"

#include "assembler/state.h"

void RunPass10(AssemblerState&) {}
