#include "memloc/driver.h"

#include <unistd.h>
#include <cerrno>
#include <new>
#include <optional>
#include <vector>

#include "common/console.h"
#include "common/design_name.h"
#include "common/exit_status.h"
#include "common/failure.h"
#include "common/files.h"
#include "common/run_guard.h"
#include "common/text_reader.h"
#include "memloc/bmm_file.h"
#include "memloc/command_line.h"
#include "memloc/failure_report.h"
#include "memloc/memloc_state.h"
#include "memloc/nrt_output.h"
#include "memloc/nrt_run.h"
#include "memloc/ram_list.h"
#include "memloc/selection.h"

namespace zentar::memloc {

namespace {

const std::string kNrtOutput = "temp.nrt";
const std::string kRamList = "ram_list.txt";
// Not a std::string: one that allocates before main could not report running out of memory.
constexpr std::string_view kAsterisks =
    "********************************************************************";

void PrintBanner(const MemlocState& state) {
  PrintLine("MEMLOC  v" + state.version + ".      ZENTAR tool chain contributors");
  PrintLine();
  PrintLine("Generation of the BMM file required to update a Nimblet (ZENTAR).");
  PrintLine();
}

void PrintUsage() {
  PrintLine();
  PrintLine("  Program usage....");
  PrintLine();
  PrintLine("  MEMLOC <bmm_name>[.bmm] <design_name>[.ncd] ");
  PrintLine();
  PrintLine("    where");
  PrintLine();
  PrintLine("      <bmm_name> specifies the name for the new BMM file and would");
  PrintLine("      typically be given the same name as the original Nimblet ZAS");
  PrintLine("      program. This name should be 8 alpha-numerical characters or");
  PrintLine("      less. The [.bmm] file extention is optional, but only '.bmm' is");
  PrintLine("      valid if specified.");
  PrintLine();
  PrintLine("      <design_name> should be the name of the 'ncd' file for the complete");
  PrintLine("      design in which the Nimblet to be programmed is located. The [.ncd]");
  PrintLine("      file extention is optional, but only this extention is valid.");
}

int PrintClosingLines(int status) {
  PrintLine();
  PrintLine("MEMLOC complete.");
  PrintLine();
  FlushConsole();
  return status;
}

// A file that is not there is skipped; a missing directory in its name is not.
void RemoveOldFile(const std::string& name) {
  if (RemoveFileIfPresent(name)) return;
  const int number = FailureNumberFromErrno(ENOENT, name);
  if (number != failure::kFileNotFound) throw Failure{number};
}

void RemoveOldFiles(MemlocState& state) {
  state.stage = Stage::Cleanup;
  RemoveOldFile(state.bmmName);
  RemoveOldFile(kNrtOutput);
  RemoveOldFile(kRamList);
}

// A dump that NRT did not finish (a failing status, a crash) may lack block RAMs, so it
// counts as no dump at all.
void QueryDesign(MemlocState& state) {
  PrintLine();
  PrintLine("Executing the Vantorin NRT utility to retrieve design information.");
  PrintLine();
  PrintLine(kAsterisks);
  PrintLine();
  const bool finished = RunNrtUtility(state.designName);
  PrintLine();
  PrintLine(kAsterisks);
  PrintLine();
  if (finished) return;
  state.stage = Stage::Nrt;
  throw Failure{failure::kFileNotFound};
}

// Reads the NRT output into the table; false when NRT wrote an empty file.
bool ReadNrtOutput(MemlocState& state) {
  state.stage = Stage::Nrt;
  {
    TextReader file(kNrtOutput);
    if (file.AtEnd()) {
      PrintLine();
      PrintLine("ERROR - Could not run NRT sucessfully with file called '" + state.designName +
                "'.");
      PrintLine("        Please check that the design file name is correct.");
      PrintLine();
      return false;
    }
    PrintLine();
    PrintLine("Locating Block RAMs in your design");
    PrintLine();
    ScanNrtOutput(file, state.blockRams);
  }
  RemoveFileIfPresent(kNrtOutput);
  return true;
}

// The folders written into stay locked in `guard` until the failure, if any, is reported.
int RunSteps(MemlocState& state, const std::string& commandTail, std::istream& keyboard,
             std::optional<RunGuard>& guard) {
  const CommandNames names = SplitCommandTail(commandTail);
  switch (names.verdict) {
    case TailVerdict::Usage:
      PrintUsage();
      return PrintClosingLines(exit_status::kSuccess);
    case TailVerdict::TooFew:
      PrintLine("ERROR - Inadequate number of files specified");
      PrintUsage();
      return PrintClosingLines(exit_status::kFailure);
    case TailVerdict::TooMany:
      PrintLine("ERROR - Incorrect NCD file specified");
      PrintUsage();
      return PrintClosingLines(exit_status::kFailure);
    case TailVerdict::Names:
      break;
  }
  state.bmmName = names.bmmName;
  state.designName = ChooseDesignName(names);
  // The NRT output and the list go to the working folder, the BMM file where it is named.
  guard.emplace(std::vector<std::string>{".", FolderOf(state.bmmName)}, "memloc");

  RemoveOldFiles(state);
  QueryDesign(state);
  if (!ReadNrtOutput(state)) return PrintClosingLines(exit_status::kFailure);

  const BlockRamTable& table = state.blockRams;
  if (table.Count() == 0) {
    PrintLine("NO BLOCK MEMORIES FOUND IN DESIGN");
    PrintLine();
    PrintLine("Please modify the design or specify the correct design file.");
    PrintLine();
    return PrintClosingLines(exit_status::kFailure);
  }
  WriteRamList(state.designName, table);

  const auto selection = AskSelection(table.Count(), keyboard, !::isatty(STDIN_FILENO));
  if (!selection) {
    PrintLine();
    PrintLine("ERROR - Input ended before a block RAM was selected.");
    return PrintClosingLines(exit_status::kFailure);
  }
  const BlockRamEntry& entry = table.Entry(*selection);
  PrintLine();
  PrintLine("Block RAM selected");
  PrintLine("Name = " + entry.name);
  PrintLine("Site = " + entry.site);
  PrintLine();
  PrintLine("Creating Block RAM Memory Map file '" + state.bmmName + "'.");
  PrintLine();
  // The space name reaches the memory-update tool and the HDL flow behind it.
  WarnUnlessHdlIdentifier("memloc", SpaceName(state.bmmName));
  WriteBmmFile(state.bmmName, entry);
  return PrintClosingLines(exit_status::kSuccess);
}

int EndAfterFailure(const MemlocState& state, int failureNumber) {
  const FailureEnd end = ReportEndingFailure(state, failureNumber);
  if (end == FailureEnd::Stop) {
    FlushConsole();
    return exit_status::kFailure;
  }
  return PrintClosingLines(exit_status::kFailure);
}

}  // namespace

int RunMemloc(const std::string& commandTail, std::istream& keyboard) {
  MemlocState state;
  ClearScreenOnTerminal();
  PrintBanner(state);
  std::optional<RunGuard> guard;
  // From here on every file or memory failure reaches the one handler.
  try {
    return RunSteps(state, commandTail, keyboard, guard);
  } catch (const Failure& failed) {
    return EndAfterFailure(state, failed.number);
  } catch (const std::bad_alloc&) {
    return EndAfterFailure(state, failure::kOutOfMemory);
  }
}

}  // namespace zentar::memloc
