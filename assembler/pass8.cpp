/*
 * Announces the pass on the console, then has WriteMemoryDefinition make the file `vhdName` from
 * the VHDL template.
 */
#include "assembler/pass8.h"

#include "assembler/state.h"
#include "assembler/templates.h"
#include "common/console.h"

namespace zentar::assembler {

void RunPass8(AssemblerState& state) {
  PrintLine("PASS 8 - Writing VHDL memory definition file");
  PrintLine("           " + state.vhdName);
  PrintLine();
  WriteMemoryDefinition(state, Stage::VhdTemplate, kVhdTemplate, state.vhdName);
}

}  // namespace zentar::assembler
