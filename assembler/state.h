// The assembler's in-memory state, created by the driver and shared by all passes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "assembler/extended/front_end.h"
#include "assembler/fault.h"
#include "assembler/named_table.h"
#include "common/version.h"
#include "isa/word.h"

namespace zentar::assembler {

constexpr std::size_t kMaxConstants = 300;
using isa::kMaxLabels;
using isa::kMemoryWords;

struct ConstantEntry {
  std::string name;     // as written in the source; case matters
  std::string value;    // two upper-case hexadecimal digits
  long sourceLine = 0;  // where it is defined, for the diagnostics
};

struct LabelEntry {
  std::string label;    // without its colon
  std::string address;  // three upper-case hexadecimal digits
  long sourceLine = 0;  // where it is defined, for the diagnostics
};

// A register's name before a NAMEREG, kept so a diagnostic can say what it is called now.
struct RegisterRename {
  std::string oldName;
  int registerNumber = 0;
  long sourceLine = 0;  // the NAMEREG statement
};

// A NAMEREG as PASS 2 accepted it, before PASS 4 carries it out.
struct NameregStatement {
  std::string registerName;  // as written
  std::string newName;
  long sourceLine = 0;
};

// The file operation under way, for the failure report.
enum class Stage {
  Source,       // opening the source
  Cleanup,      // removing old outputs, PASS 1 to 6
  CoeTemplate,  // PASS 7 on
  VhdTemplate,  // PASS 8 on
  VTemplate,    // PASS 9 on
};

using ConstantTable = NamedTable<ConstantEntry, &ConstantEntry::name>;
using LabelTable = NamedTable<LabelEntry, &LabelEntry::label>;

struct AssemblerState {
  AssemblerState();

  std::string version{kToolChainVersion};
  std::array<std::string, 16> registerNameTable;      // "s0" .. "sF" until NAMEREG renames one
  std::vector<RegisterRename> registerRenames;        // every NAMEREG so far, in source order
  std::vector<NameregStatement> nameregStatements;    // every NAMEREG of the file, for hints
  ConstantTable constantTable;                        // at most kMaxConstants, source order
  LabelTable labelTable;                              // at most kMaxLabels, source order
  std::array<std::string, kMemoryWords> memoryImage;  // five-digit words, "00000" at start
  // For a source in the extended language: where each line of its plain program comes
  // from. Its statements' lines are then numbers into this, from 1.
  std::vector<extended::Origin> origins;

  bool errorsFound = false;
  Fault firstFault;             // the first error the passes printed, when errorsFound
  bool gnuDiagnostics = false;  // ZENTAR_DIAGNOSTICS=gnu: errors also on standard error
  std::size_t wordsUsed = 0;    // instruction words PASS 6 has stored
  Stage stage = Stage::Source;

  std::string sourceName;
  std::string baseName;
  std::string logName, coeName, vhdName, vName, mName, fmtName, hexName, decName, memName;
  std::string timestamp;

  // Column widths, set by PASS 5 and used by PASS 5 and PASS 6.
  std::size_t longestLabel = 0;
  std::size_t longestFormatted = 0;
  std::size_t longestLogFormat = 0;
};

// Fills the nine output names from `baseName`.
void DeriveOutputNames(AssemblerState& state);

// `baseName` without its folders: the name used inside the files.
std::string ProgramName(const AssemblerState& state);

}  // namespace zentar::assembler
