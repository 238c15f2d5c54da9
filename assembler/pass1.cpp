#include "assembler/pass1.h"

#include "assembler/state.h"

void RunPass1(AssemblerState&, TextReader&) {}
