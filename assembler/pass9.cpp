/*
 * Announces the pass on the console, then has WriteMemoryDefinition make the file `vName` from the
 * Verilog template.
 */
#include "assembler/pass9.h"

#include "assembler/state.h"
#include "assembler/templates.h"
#include "common/console.h"

namespace zentar::assembler {

void RunPass9(AssemblerState& state) {
  PrintLine("PASS 9 - Writing Verilog memory definition file");
  PrintLine("           " + state.vName);
  PrintLine();
  WriteMemoryDefinition(state, Stage::VTemplate, kVTemplate, state.vName);
}

}  // namespace zentar::assembler
