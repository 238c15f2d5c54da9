/*
 * Turns errors, warnings and run failures into GNU-form lines on standard error. For source
 * errors, DiagnoseSource reads the source from disk again, runs the analysis over it apart from
 * the passes, and checks the findings against the first fault the passes recorded in the state.
 * For failures, DiagnoseFailure words the failure from its number, its path and the stage the run
 * had reached. Both send their lines through Write, which drops them unless state.gnuDiagnostics
 * is set, so the driver stores the answer of GnuDiagnosticsRequested there before anything else
 * runs.
 */
#include "assembler/diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "assembler/analysis.h"
#include "common/text.h"

#include "assembler/source_origins.h"
#include "assembler/state.h"
#include "common/console.h"
#include "common/failure.h"
#include "common/text.h"

namespace zentar::assembler {

namespace {

constexpr std::string_view kSettingName = "ZENTAR_DIAGNOSTICS";

// LF only: vim, VS Code and CI log readers match the line up to LF, and a CR would
// end up in the message. The console is flushed first: in a pipe it is block-buffered,
// and a line written into the middle of a console line reads as a bogus file name. One
// write keeps the line whole when both streams share the pipe.
void WriteErrorLine(const std::string& line) {
  FlushConsole();
  const std::string ended = line + '\n';
  std::fwrite(ended.data(), 1, ended.size(), stderr);
}

void Write(const AssemblerState& state, std::string_view file, long line, long column,
           std::string_view kind, std::string_view message) {
  if (!state.gnuDiagnostics) return;
  // With no file name yet, the program's own name stands in front: "zentar: error: ...".
  WriteErrorLine(GnuLine(file.empty() ? "zentar" : file, line, column, kind, message));
}

// Binary mode hands the line ends to the analysis unchanged, which its line numbers depend on. A
// file that cannot be opened gives nullopt, an empty one an empty string. DiagnoseSource also
// passes this function to Analyse as its reader.
std::optional<std::string> ReadSource(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

// Counted(1, "error") gives "1 error"; 0 and 2 give "0 errors" and "2 errors".
std::string Counted(std::size_t count, std::string_view what) {
  return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

}  // namespace

bool GnuDiagnosticsRequested() {
  // getenv needs a terminated string; data() gives one only because the view covers a whole
  // literal.
  const char* setting = std::getenv(kSettingName.data());
  if (setting == nullptr || *setting == '\0') return false;
  if (ToLowerText(setting) == "gnu") return true;
  // Written directly, since Write needs a state whose flag depends on this very answer.
  WriteErrorLine("zentar: warning: " + std::string(kSettingName) + "=" + setting +
                 " is not known; only 'gnu' is");
  return false;
}

std::string GnuLine(std::string_view file, long line, long column, std::string_view kind,
                    std::string_view message) {
  std::string text(file);
  if (line > 0) {
    text += ':';
    text += std::to_string(line);
    if (column > 0) {
      text += ':';
      text += std::to_string(column);
    }
  }
  text += ": ";
  text += kind;
  text += ": ";
  text += message;
  return text;
}

void DiagnoseSource(const AssemblerState& state) {
  if (!state.gnuDiagnostics) return;
  const std::optional<std::string> source = ReadSource(state.sourceName);
  Analysis analysis;
  // If the source can no longer be read, the findings stay empty and the passes' first fault is
  // reported from the state instead.
  if (source) analysis = Analyse(*source, {state.sourceName, ReadSource});
  const auto fileOf = [&](const SourceSpan& span) {
    return span.file.empty() ? state.sourceName : span.file.str();
  };
  // The passes number the lines of an extended source's plain program; the analysis
  // names the line written.
  const SourcePlace first = PlaceOf(state, state.firstFault.line);
  // Counting runs ahead of writing, so that a fault missing from the findings can still be put
  // before them.
  std::size_t errors = 0;
  std::size_t warnings = 0;
  // Starts true when there is nothing to look for: no errors, or a fault without a line.
  bool firstFaultShown = !state.errorsFound || state.firstFault.line == 0;
  for (const Finding& finding : analysis.findings) {
    const bool error = finding.severity == Severity::Error;
    (error ? errors : warnings) += 1;
    // File and line alone decide the match; the wording may differ between analysis and passes.
    if (error && finding.span.line == first.line && fileOf(finding.span) == first.file)
      firstFaultShown = true;
  }
  // Should the analysis ever miss the error that stopped the passes, it is still said.
  if (!firstFaultShown) {
    Write(state, first.file, first.line, 0, "error", state.firstFault.plain);
    ++errors;
  }
  for (const Finding& finding : analysis.findings)
    Write(state, fileOf(finding.span), finding.span.line, finding.span.column,
          finding.severity == Severity::Error ? "error" : "warning", finding.message);
  // The passes' verdict picks the note, not the counts above; a successful run with warnings still
  // ends with the usage.
  if (!state.errorsFound) {
    Write(state, state.sourceName, 0, 0, "note", UsageSummary(state));
  } else {
    std::string summary = Counted(errors, "error");
    if (warnings > 0) summary += ", " + Counted(warnings, "warning");
    Write(state, state.sourceName, 0, 0, "note", summary);
  }
}

std::string FailureDescription(const AssemblerState& state, const Failure& failed) {
  const std::string& path = failed.path;
  const std::string file = path.empty() ? "a file" : path;
  switch (failed.number) {
    case failure::kOutOfMemory:
      return "out of memory";
    case failure::kOutOfLimits:
      return "a value outside the bounds of a table (is a work file damaged?)";
    case failure::kOutOfStringSpace:
      return "out of text storage";
    case failure::kBadFileNameOrNumber:
      return file + " went missing while the assembler ran";
    case failure::kFileNotFound:
      if (state.stage == Stage::CoeTemplate || state.stage == Stage::VhdTemplate ||
          state.stage == Stage::VTemplate)
        return "cannot find the template " + file + " in the working folder";
      // While the source is being opened, the name chosen for it is reported, not the failure's
      // path.
      return "cannot find " + (state.stage == Stage::Source ? state.sourceName : file);
    case failure::kDeviceIoError:
      return "input/output error on " + file;
    case failure::kDiskFull:
      return "disk full while writing " + file;
    case failure::kInputPastEnd:
      // Running out of input means different things by file: the source itself had nothing to
      // read, or PASS 1 left no statements in its work file.
      if (path == state.sourceName) return state.sourceName + " is empty";
      if (path == "pass1.dat") return state.sourceName + " holds only blank lines";
      return file + " ended too early";
    case failure::kBadFileName:
      return std::string("the file system does not accept the name ")
          .append(Quoted(path.empty() ? state.sourceName : path));
    case failure::kTooManyFiles:
      return "too many files open";
    case failure::kAccessError:
      return "access to " + file + " is refused (read-only, locked, or a folder)";
    case failure::kPathNotFound:
      return "a folder named in the path of " + (path.empty() ? state.sourceName : path) +
             " does not exist";
    default:
      return path.empty() ? "unexpected failure" : "unexpected failure on " + path;
  }
}

void DiagnoseFailure(const AssemblerState& state, const Failure& failed) {
  Write(state, state.sourceName, 0, 0, "error",
        FailureDescription(state, failed) + " (failure " + std::to_string(failed.number) + ")");
}

std::string UsageSummary(const AssemblerState& state) {
  // With 24 of the 1024 words taken this starts "24 of 1024 words used (1000 free)".
  return std::to_string(state.wordsUsed) + " of " + std::to_string(kMemoryWords) + " words used (" +
         std::to_string(kMemoryWords - state.wordsUsed) + " free), " +
         std::to_string(state.constantTable.size()) + " constants, " +
         std::to_string(state.labelTable.size()) + " labels";
}

}  // namespace zentar::assembler
