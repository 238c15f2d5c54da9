#include "chainprep/driver.h"

#include <unistd.h>
#include <new>

#include "chainprep/intro.h"
#include "chainprep/questionnaire.h"
#include "common/console.h"
#include "common/failure.h"
#include "common/memory_reserve.h"
#include "common/text_writer.h"

namespace zentar::chainprep {

namespace {

constexpr int kFailureStatus = 1;

// A file that was begun is emptied, so that a run that stopped early cannot leave
// statements that load a part of the chain only.
void EmptyConfiguration() {
  try {
    TextWriter("scanload.cnf").Close();
  } catch (const Failure&) {
    // Nothing more can be done; the message reports the failure all the same.
  }
}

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
  if (stage == Stage::kAsking) EmptyConfiguration();
  return kFailureStatus;
}

}  // namespace

int RunChainprep(std::istream& keyboard) {
  Stage stage = Stage::kCreatingFile;
  if (!KeepMemoryReserve()) return EndAfterFailure(stage, failure::kOutOfMemory);
  int status = kFailureStatus;
  // Every file or memory failure, and the end of the input, reaches the one handler.
  try {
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
