// The BMM file: one address space of 1024 words of 18 bits in the chosen block RAM.
#pragma once

#include <string>
#include <vector>

#include "memloc/block_ram_table.h"

namespace zentar::memloc {

// The BMM name without its folders and its ".bmm", followed by "_nimblet_rom": the
// file goes where the name says, but the name inside it is the program's alone.
std::string SpaceName(const std::string& bmmName);

// Creates `bmmName` anew with its five lines; failures are Failures.
void WriteBmmFile(const std::string& bmmName, const BlockRamEntry& entry);

}  // namespace zentar::memloc
