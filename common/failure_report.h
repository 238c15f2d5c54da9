// What the failure handlers of zentar and memloc share: how a run ends after a failure,
// the rule for failures passed over in clean-up, and the blocks both word alike.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "common/failure.h"

namespace zentar {

enum class FailureEnd {
  Stop,          // end at once, without the closing lines
  ClosingLines,  // end through the driver's closing lines
  Continue,      // go on with the next step as if nothing failed
};

// A file that is not there while old files are cleaned up is no failure: the run goes
// on. `Stage` is the program's own stage enumeration, which has a Cleanup stage.
template <typename Stage>
bool IsPassedOver(int failureNumber, Stage stage) {
  return failureNumber == failure::kFileNotFound && stage == Stage::Cleanup;
}

// Where the shared blocks differ between the programs.
struct FailureWording {
  std::string_view program;                      // "ZENTAR" in "ZENTAR Out of memory."
  std::span<const std::string_view> limitsTail;  // the last lines of the 7 and 14 blocks
  std::string_view inputKind;                    // "input file" in "The input file specified"
  std::string_view inputName;                    // the name the user gave
  std::string_view extensionLine;                // the last line of the 64 block
  std::string_view remoteFiles;                  // "ZAS file" in the 75 block
};

// Prints the block of failure 7, 9, 14, 64, 75 or 76 and says how the run ends; prints
// nothing and returns nothing for any other number.
std::optional<FailureEnd> ReportSharedFailure(int failureNumber, const FailureWording& wording);

}  // namespace zentar
