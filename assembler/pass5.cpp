#include "assembler/pass5.h"

#include "assembler/state.h"

void RunPass5(AssemblerState&) {}
