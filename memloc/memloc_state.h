// What one memloc run knows: the two file names, the stage for the failure report,
// and the block RAMs found in the design.
#pragma once

#include <string>

#include "memloc/block_ram_table.h"

namespace zentar::memloc {

// The file operation under way, for the failure report.
enum class Stage {
  Start,
  Cleanup,  // while old files go and NRT runs
  Nrt,      // from opening the NRT output on
};

struct MemlocState {
  std::string version = "1.01";
  std::string bmmName;     // lower case, ends in ".bmm"
  std::string designName;  // ends in ".ncd"; lower case unless only the typed form exists
  Stage stage = Stage::Start;
  BlockRamTable blockRams;
};

}  // namespace zentar::memloc
