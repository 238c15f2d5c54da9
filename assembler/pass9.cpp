#include "assembler/pass9.h"

#include "assembler/state.h"

void RunPass9(AssemblerState&) {}
