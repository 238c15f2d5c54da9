// The second error channel: with ZENTAR_DIAGNOSTICS=gnu, every error of the source goes
// to standard error as one "FILE:LINE:COLUMN: error: MESSAGE" line that editors and make
// read, in file order, with the warnings. Standard output never changes.
#pragma once

#include <string>
#include <string_view>

namespace zentar {
struct Failure;
}

namespace zentar::assembler {

struct AssemblerState;

// Whether ZENTAR_DIAGNOSTICS asks for GNU-form lines ("gnu" in any case); another value
// that is not empty is ignored with a warning on standard error.
bool GnuDiagnosticsRequested();

// "FILE:LINE:COLUMN: KIND: MESSAGE"; the column, or line and column, are left out when
// not known (0).
std::string GnuLine(std::string_view file, long line, long column, std::string_view kind,
                    std::string_view message);

// Every error and warning the analysis finds in the source, then the closing note:
// after a successful run how much is used, after errors how many there are. The first
// error the passes printed is always among them.
void DiagnoseSource(const AssemblerState& state);

// What failed, in plain words, for the failure that ended the run.
std::string FailureDescription(const AssemblerState& state, const Failure& failed);
void DiagnoseFailure(const AssemblerState& state, const Failure& failed);

// The closing note of a successful run: how much of the memory and the tables is used.
std::string UsageSummary(const AssemblerState& state);

}  // namespace zentar::assembler
