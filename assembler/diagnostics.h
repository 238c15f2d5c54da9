// The second error channel: with ZENTAR_DIAGNOSTICS=gnu, each error also goes to
// standard error as one "FILE:LINE: error: MESSAGE" line that editors and make read.
// Standard output never changes.
#pragma once

#include <string>
#include <string_view>

namespace zentar {
struct Failure;
}

namespace zentar::assembler {

struct AssemblerState;

// Whether ZENTAR_DIAGNOSTICS asks for GNU-form lines; a value other than "gnu" or
// empty is ignored with a warning on standard error.
bool GnuDiagnosticsRequested();

// "FILE:LINE: KIND: MESSAGE", or "FILE: KIND: MESSAGE" when the line is not known (0).
std::string GnuLine(std::string_view file, long line, std::string_view kind,
                    std::string_view message);

// An error in the statement on `sourceLine`, in plain words.
void DiagnoseSourceError(const AssemblerState& state, long sourceLine, std::string_view message);
// An error at a line of a named file (an extended source or a file it includes).
void DiagnoseErrorAt(const AssemblerState& state, std::string_view file, long line,
                     std::string_view message);

// What failed, in plain words, for the failure that ended the run.
std::string FailureDescription(const AssemblerState& state, const Failure& failed);
void DiagnoseFailure(const AssemblerState& state, const Failure& failed);

// The closing note of a successful run: how much of the memory and the tables is used.
std::string UsageSummary(const AssemblerState& state);
void NoteSuccess(const AssemblerState& state);

}  // namespace zentar::assembler
