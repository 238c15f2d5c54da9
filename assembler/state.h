// The assembler's in-memory state, created by the driver and shared by all passes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "assembler/extended/front_end.h"
#include "assembler/fault.h"
#include "assembler/memory_image.h"
#include "assembler/named_table.h"
#include "assembler/register_name_table.h"
#include "assembler/table_name.h"
#include "common/version.h"
#include "isa/word.h"

namespace zentar::assembler {

constexpr std::size_t kMaxConstants = 300;
using isa::kMaxLabels;
using isa::kMemoryWords;

struct ConstantEntry {
  TableName name;       // as written in the source; case matters
  std::string value;    // two upper-case hexadecimal digits
  long sourceLine = 0;  // where it is defined, for the diagnostics
};

struct LabelEntry {
  TableName label;      // without its colon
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
  TableName newName;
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
  RegisterNameTable registerNameTable;              // "s0" .. "sF" until NAMEREG renames one
  std::vector<RegisterRename> registerRenames;      // every NAMEREG so far, in source order
  std::vector<NameregStatement> nameregStatements;  // every NAMEREG of the file, for hints
  ConstantTable constantTable;                      // at most kMaxConstants, source order
  LabelTable labelTable;                            // at most kMaxLabels, source order
  MemoryImage memoryImage;                          // five-digit words, "00000" at start
  // For a source in the extended language: where each line of its plain program comes
  // from. Its statements' lines are then numbers into this, from 1.
  std::vector<extended::Origin> origins;

  // Set by the passes, whose statements live for the whole run: the tables may then hold a
  // long name as a view of the statement's own text (see NameFrom).
  bool statementsLendNames = false;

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

// A text of a statement from this many characters on is long: a table holds it as a view
// when the statement lends it, and a resolved value that is the operand itself is not
// copied beside it (see FieldRecord).
constexpr std::size_t kLentFrom = 256;

// Whether a value equal to operand `text` of a statement is left to that operand.
inline bool LendsValue(const AssemblerState& state, const std::string& text) {
  return state.statementsLendNames && text.size() >= kLentFrom;
}
// The name a table keeps for `text`, a field of a statement that will not change again.
// Inline, as every label and constant takes one.
inline TableName NameFrom(const AssemblerState& state, const std::string& text) {
  return LendsValue(state, text) ? TableName::Lent(text) : TableName(text);
}
// Adds to `table` the entry of `name` (as NameFrom keeps it) and the rest of its members,
// made in place: the name is copied once, not made and then moved. As push_back, false for
// a name that stands earlier.
template <typename Table, typename... Rest>
bool AddNamed(const AssemblerState& state, Table& table, const std::string& name, Rest&&... rest) {
  if (LendsValue(state, name))
    return table.emplace_back(TableName::Lent(name), std::forward<Rest>(rest)...);
  return table.emplace_back(name, std::forward<Rest>(rest)...);
}

// Fills the nine output names from `baseName`.
void DeriveOutputNames(AssemblerState& state);

// `baseName` without its folders: the name used inside the files.
std::string ProgramName(const AssemblerState& state);

}  // namespace zentar::assembler
