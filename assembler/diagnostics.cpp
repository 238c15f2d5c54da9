#include "assembler/diagnostics.h"

#include <cstdio>
#include <cstdlib>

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

void Write(const AssemblerState& state, long line, std::string_view kind,
           std::string_view message) {
  if (!state.gnuDiagnostics) return;
  const SourcePlace place = PlaceOf(state, line);
  WriteErrorLine(GnuLine(place.file.empty() ? "zentar" : place.file, place.line, kind, message));
}

}  // namespace

bool GnuDiagnosticsRequested() {
  const char* setting = std::getenv(kSettingName.data());
  if (setting == nullptr || *setting == '\0') return false;
  if (std::string_view(setting) == "gnu") return true;
  WriteErrorLine("zentar: warning: " + std::string(kSettingName) + "=" + setting +
                 " is not known; only 'gnu' is");
  return false;
}

std::string GnuLine(std::string_view file, long line, std::string_view kind,
                    std::string_view message) {
  std::string text(file);
  if (line > 0) {
    text += ':';
    text += std::to_string(line);
  }
  text += ": ";
  text += kind;
  text += ": ";
  text += message;
  return text;
}

void DiagnoseSourceError(const AssemblerState& state, long sourceLine, std::string_view message) {
  // The values the extended language writes are hexadecimal already: the advice for a
  // number typed in decimal does not apply to them.
  if (!state.origins.empty())
    message = message.substr(0, message.find("; every number is hexadecimal"));
  Write(state, sourceLine, "error", message);
}

void DiagnoseErrorAt(const AssemblerState& state, std::string_view file, long line,
                     std::string_view message) {
  if (state.gnuDiagnostics) WriteErrorLine(GnuLine(file, line, "error", message));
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
      return "cannot find " + (state.stage == Stage::Source ? state.sourceName : file);
    case failure::kDeviceIoError:
      return "input/output error on " + file;
    case failure::kDiskFull:
      return "disk full while writing " + file;
    case failure::kInputPastEnd:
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
  Write(state, 0, "error",
        FailureDescription(state, failed) + " (failure " + std::to_string(failed.number) + ")");
}

std::string UsageSummary(const AssemblerState& state) {
  return std::to_string(state.wordsUsed) + " of " + std::to_string(kMemoryWords) + " words used (" +
         std::to_string(kMemoryWords - state.wordsUsed) + " free), " +
         std::to_string(state.constantTable.size()) + " constants, " +
         std::to_string(state.labelTable.size()) + " labels";
}

void NoteSuccess(const AssemblerState& state) { Write(state, 0, "note", UsageSummary(state)); }

}  // namespace zentar::assembler
