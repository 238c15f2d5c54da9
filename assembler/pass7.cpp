#include "assembler/pass7.h"

#include "assembler/state.h"

void RunPass7(AssemblerState&) {}
