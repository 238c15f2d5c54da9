// What one memloc run knows: the two file names, the stage for the failure report,
// and the block RAMs found in the design.
#pragma once

#include <string>

#include "memloc/block_ram_table.h"

namespace zentar::memloc {

struct MemlocState {
  std::string version = "1.01";
  std::string bmmName;     // lower case, ends in ".bmm"
  std::string designName;  // ends in ".ncd"; lower case unless only the typed form exists
  // The file operation under way, for the failure report: empty at start,
  // "cleanup" while old files go and NRT runs, "nrt" from opening its output on.
  std::string stage;
  BlockRamTable blockRams;
};

}  // namespace zentar::memloc
