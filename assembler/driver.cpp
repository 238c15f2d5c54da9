#include "assembler/driver.h"

#include <new>
#include <optional>
#include <vector>

#include "assembler/diagnostics.h"
#include "assembler/extended_source.h"
#include "assembler/failure_report.h"
#include "assembler/pass1.h"
#include "assembler/pass10.h"
#include "assembler/pass11.h"
#include "assembler/pass2.h"
#include "assembler/pass3.h"
#include "assembler/pass4.h"
#include "assembler/pass5.h"
#include "assembler/pass6.h"
#include "assembler/pass7.h"
#include "assembler/pass8.h"
#include "assembler/pass9.h"
#include "assembler/state.h"
#include "assembler/templates.h"
#include "assembler/timestamp.h"
#include "common/console.h"
#include "common/design_name.h"
#include "common/exit_status.h"
#include "common/failure.h"
#include "common/files.h"
#include "common/run_guard.h"
#include "common/text.h"
#include "common/text_reader.h"

namespace zentar::assembler {

namespace {

void PrintBanner(const AssemblerState& state) {
  PrintLine("ZENTAR  v" + state.version + ".      ZENTAR tool chain contributors");
  PrintLine();
  PrintLine("The assembler for ZENTAR Programmable State Machine");
  PrintLine();
}

void PrintUsage() {
  PrintLine("  Program usage....");
  PrintLine();
  PrintLine("  zentar <filename>[.zas]");
  PrintLine();
  PrintLine("    where");
  PrintLine();
  PrintLine("      <filename> should be 8 alpha-numerical characters or less.");
  PrintLine("      [.zas] file extention is optional on command line but must");
  PrintLine("      be used to specify the file type.");
}

int PrintClosingLines(const AssemblerState& state) {
  if (state.errorsFound) {
    PrintLine();
    PrintLine("Please correct and try again.");
  }
  PrintLine();
  PrintLine("ZENTAR complete.");
  PrintLine();
  return state.errorsFound ? exit_status::kFailure : exit_status::kSuccess;
}

std::string WithExtension(const std::string& name) {
  return EndsWith(ToLowerText(name), ".zas") ? name : name + ".zas";
}

// The tail is lower-cased; on a case-sensitive file system the name as typed is
// taken instead when only that one exists.
std::string ChooseSourceName(const std::string& tail) {
  const std::string typed = TrimSpaces(tail);
  const std::string lowered = ToLowerText(typed);
  const std::string sourceName = EndsWith(lowered, ".zas") ? lowered : lowered + ".zas";
  if (FileExists(sourceName)) return sourceName;
  const std::string asTyped = WithExtension(typed);
  return FileExists(asTyped) ? asTyped : sourceName;
}

// Every file a run writes, in the order the clean-up removes them.
std::vector<std::string> OutputNames(const AssemblerState& state) {
  return {"pass1.dat",   "pass2.dat",   "pass3.dat",   "pass4.dat",   "pass5.dat",   "constant.txt",
          "labels.txt",  state.logName, state.coeName, state.fmtName, state.hexName, state.decName,
          state.memName, state.vhdName, state.vName,   state.mName};
}

// The clean-up and the passes would remove or overwrite an input whose name an output
// takes (`zentar ROM_form`): such a name is refused before anything is touched.
bool OutputsSpareTheInputs(AssemblerState& state, std::vector<std::string> inputs) {
  inputs.insert(inputs.end(), {std::string(kCoeTemplate), std::string(kVhdTemplate),
                               std::string(kVTemplate), state.sourceName});
  for (const std::string& output : OutputNames(state)) {
    for (const std::string& input : inputs) {
      if (!IsSameFile(output, input)) continue;
      PrintMessageBlock(
          {"ERROR - Program name '" + state.baseName + "' gives an output file '" + output + "',",
           "        which would replace the input file '" + input + "'.",
           "        Please rename your ZAS file."});
      state.errorsFound = true;
      return false;
    }
  }
  return true;
}

void RemoveOldFiles(const AssemblerState& state) {
  // A file that is not there is passed over in clean-up.
  for (const std::string& name : OutputNames(state)) RemoveFileIfPresent(name);
}

int EndAfterSourceErrors(const AssemblerState& state) {
  DiagnoseSource(state);
  return PrintClosingLines(state);
}

// Steps after the banner; source errors end through the closing lines, failures by exception.
// The folders written into stay locked in `guard` until the failure, if any, is reported;
// the statements, whose long names the tables may hold as views, stay as long.
int Assemble(AssemblerState& state, const std::string& commandTail, std::optional<RunGuard>& guard,
             Statements& statements) {
  const std::string tail = TrimSpaces(commandTail);
  if (tail.empty()) {
    PrintUsage();
    return PrintClosingLines(state);
  }
  state.sourceName = ChooseSourceName(tail);
  state.stage = Stage::Source;
  TextReader source(state.sourceName);
  state.baseName = state.sourceName.substr(0, state.sourceName.size() - 4);
  DeriveOutputNames(state);
  // The work files go to the working folder, the outputs beside the source.
  guard.emplace(std::vector<std::string>{".", FolderOf(state.baseName)}, "zentar");
  if (!OutputsSpareTheInputs(state, {})) return PrintClosingLines(state);
  // The name goes into the HDL files as the design's name.
  WarnUnlessHdlIdentifier("zentar", ProgramName(state));
  state.stage = Stage::Cleanup;
  std::optional<extended::Expansion> expanded = ReadExtendedSource(state, source);
  if (expanded && !OutputsSpareTheInputs(state, expanded->includedFiles))
    return PrintClosingLines(state);
  RemoveOldFiles(state);
  state.timestamp = TakeTimestamp();

  if (expanded) {
    statements = RunPass1(state, std::move(*expanded));
    if (state.errorsFound) return EndAfterSourceErrors(state);
  } else {
    statements = RunPass1(source);
  }
  RunPass2(state, statements);
  if (state.errorsFound) return EndAfterSourceErrors(state);
  RunPass3(state, statements);
  if (state.errorsFound) return EndAfterSourceErrors(state);
  RunPass4(state, statements);
  if (state.errorsFound) return EndAfterSourceErrors(state);
  RunPass5(state, statements);
  RunPass6(state, statements);
  RunPass7(state);
  RunPass8(state);
  RunPass9(state);
  RunPass10(state);
  RunPass11(state);
  PrintLine();
  PrintLine("ZENTAR successful.");
  DiagnoseSource(state);
  return PrintClosingLines(state);
}

int EndAfterFailure(const AssemblerState& state, const Failure& failed) {
  const int failureNumber = failed.number;
  DiagnoseFailure(state, failed);
  const FailureEnd end = ReportFailure(state, failureNumber);
  if (end == FailureEnd::Continue) {
    // A failure that may be passed over has reached here only because its step could
    // not go on (a work file that cannot be created, say); it must not end silently.
    ReportUnexpectedFailure(failureNumber);
    return exit_status::kFailure;
  }
  if (end == FailureEnd::ClosingLines) PrintClosingLines(state);
  return exit_status::kFailure;
}

}  // namespace

int RunAssembler(const std::string& commandTail, FirstSourceError* firstError) {
  AssemblerState state;
  state.gnuDiagnostics = GnuDiagnosticsRequested();
  ClearScreenOnTerminal();
  PrintBanner(state);
  std::optional<RunGuard> guard;
  Statements statements;
  int status = exit_status::kFailure;
  // From here on every file or memory failure reaches the one handler.
  try {
    status = Assemble(state, commandTail, guard, statements);
  } catch (const Failure& failed) {
    status = EndAfterFailure(state, failed);
  } catch (const std::bad_alloc&) {
    status = EndAfterFailure(state, Failure{failure::kOutOfMemory});
  }
  if (firstError != nullptr && state.firstFault.line > 0)
    *firstError = {state.firstFault.line, state.firstFault.plain};
  return status;
}

}  // namespace zentar::assembler
