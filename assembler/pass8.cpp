#include "assembler/pass8.h"

#include "assembler/state.h"

void RunPass8(AssemblerState&) {}
