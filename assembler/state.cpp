/*
 * Prepares the state the passes share and derives the output and program names from baseName.
 */
#include "assembler/state.h"

#include "common/design_name.h"
#include "common/hex.h"

namespace zentar::assembler {

AssemblerState::AssemblerState() {
  constantTable.reserve(kMaxConstants);
  labelTable.reserve(kMaxLabels);
}

void DeriveOutputNames(AssemblerState& state) {
  // Folders in baseName are kept: "out/prog" gives "out/prog.log", while ProgramName gives just
  // "prog".
  const std::string& base = state.baseName;
  state.logName = base + ".log";
  state.coeName = base + ".coe";
  state.vhdName = base + ".vhd";
  state.vName = base + ".v";
  state.mName = base + ".m";
  state.fmtName = base + ".fmt";
  state.hexName = base + ".hex";
  state.decName = base + ".dec";
  state.memName = base + ".mem";
}

std::string ProgramName(const AssemblerState& state) {
  return std::string(NameWithoutFolders(state.baseName));
}

}  // namespace zentar::assembler
