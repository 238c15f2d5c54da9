/*
 * Prints the failure blocks that the programs share, picked by failure number, with the words that
 * differ taken from FailureWording. That struct holds only views, so the caller's texts must stay
 * alive during the call. Nothing here ends the run: the caller gets a FailureEnd and has to act on
 * it.
 */
#include "common/failure_report.h"

#include <string>

#include "common/console.h"

namespace zentar {

namespace {

void PrintLimitsAdvice(const FailureWording& wording) {
  PrintLines({"                  This is unlikely to reflect the memory capacity",
              "                  of your machine, but more likely the limits of",
              "                  this simple program."});
  // The tail may be empty; the block then ends after the three fixed lines.
  for (std::string_view line : wording.limitsTail) PrintLine(line);
}

// In pieces: out of memory, a line put together could not be had.
void PrintExecuteFailure(const FailureWording& wording, std::string_view what) {
  // Only the last piece ends the line, giving for example "EXECUTE FAILURE - ZENTAR Out of
  // memory."
  PrintLine();
  PrintText("EXECUTE FAILURE - ");
  PrintText(wording.program);
  PrintText(" ");
  PrintLine(what);
}

void PrintInputNamed(const FailureWording& wording) {
  PrintLine();
  // Joining the pieces here may allocate, which the memory blocks avoid; this helper serves
  // failures 64 and 76 only.
  PrintLine("ERROR - The " + std::string(wording.inputKind) + " specified was '" +
            std::string(wording.inputName) + "'.");
}

}  // namespace

std::optional<FailureEnd> ReportSharedFailure(int failureNumber, const FailureWording& wording) {
  // The execute failures 7, 9 and 14 end in Stop, the file failures 64, 75 and 76 in ClosingLines.
  // Continue is not returned from here.
  switch (failureNumber) {
    case failure::kOutOfMemory:
      PrintExecuteFailure(wording, "Out of memory.");
      PrintLimitsAdvice(wording);
      return FailureEnd::Stop;
    case failure::kOutOfLimits:
      PrintExecuteFailure(wording, "Operation out of limits.");
      PrintLine("                  You have encountered an unexpected problem.");
      return FailureEnd::Stop;
    case failure::kOutOfStringSpace:
      PrintExecuteFailure(wording, "Out of string space.");
      PrintLimitsAdvice(wording);
      return FailureEnd::Stop;
    case failure::kBadFileName:
      PrintInputNamed(wording);
      PrintLines({"        This name does not conform with the format supported.",
                  "        Please rename your file to have 8 characters only,",
                  wording.extensionLine});
      return FailureEnd::ClosingLines;
    case failure::kAccessError:
      // The empty first entry prints the blank line that PrintInputNamed puts before the 64 and 76
      // blocks; this block does not name the input.
      PrintLines({"", "ERROR - This error was probably caused during an attempt to",
                  "        specify to run the program with either the executable"});
      PrintLine("        or the " + std::string(wording.remoteFiles) +
                " in a remote location or network drive.");
      PrintLines({"        Please place all files in a working directory and",
                  "        execute locally."});
      return FailureEnd::ClosingLines;
    case failure::kPathNotFound:
      PrintInputNamed(wording);
      PrintLines({"        This error was probably caused during an attempt to",
                  "        specify a file located in a remote directory. Although",
                  "        simple path specifications can be used, please avoid",
                  "        the use of environment variables and be aware that all",
                  "        directory names must be 8 character or less."});
      return FailureEnd::ClosingLines;
    // Numbers such as 53 (file not found) and 61 (disk full) arrive here and are left to the
    // caller to report.
    default:
      return std::nullopt;
  }
}

}  // namespace zentar
