#include "assembler/pass11.h"

#include "assembler/state.h"

void RunPass11(AssemblerState&) {}
