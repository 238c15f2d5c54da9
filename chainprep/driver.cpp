#include "chainprep/driver.h"

#include <unistd.h>
#include <new>

#include "chainprep/intro.h"
#include "chainprep/questionnaire.h"
#include "common/console.h"
#include "common/exit_status.h"
#include "common/failure.h"
#include "common/memory_reserve.h"
#include "common/run_guard.h"

namespace zentar::chainprep {

namespace {

int EndAfterFailure(Stage stage, int failureNumber) {
  if (stage == Stage::kCreatingFile && failureNumber != failure::kOutOfMemory) {
    PrintText("File output error - cannot open scanload.cnf for writing");
  } else if (failureNumber == failure::kInputPastEnd) {
    PrintText("Error - input ended before all answers were given");
  } else {
    // A failure can come while a prompt waits for its answer: the message gets its own line.
    PrintLine();
    PrintText(failureNumber == failure::kOutOfMemory
                  ? "Error - out of memory"
                  : "File output error - cannot write scanload.cnf");
  }
  return exit_status::kFailure;
}

}  // namespace

int RunChainprep(std::istream& keyboard) {
  Stage stage = Stage::kCreatingFile;
  if (!KeepMemoryReserve()) return EndAfterFailure(stage, failure::kOutOfMemory);
  int status = exit_status::kFailure;
  // Every file or memory failure, and the end of the input, reaches the one handler. By
  // then the new scanload.cnf is gone again, and an earlier one is as it was.
  try {
    PrepareProcess();
    const RunGuard guard({"."}, "chainprep");
    intro();
    status = RunQuestionnaire(keyboard, !::isatty(STDIN_FILENO), stage);
  } catch (const Failure& failed) {
    status = EndAfterFailure(stage, failed.number);
  } catch (const std::bad_alloc&) {
    status = EndAfterFailure(stage, failure::kOutOfMemory);
  }
  FlushConsole();
  return status;
}

}  // namespace zentar::chainprep
