// The BMM file: one address space of 1024 words of 18 bits in the chosen block RAM.
#pragma once

#include <string>
#include <vector>

#include "memloc/block_ram_table.h"

namespace zentar::memloc {

// The BMM name without its ".bmm", followed by "_nimblet_rom"; a directory part stays.
std::string SpaceName(const std::string& bmmName);

// Creates `bmmName` anew with its five lines; failures are Failures.
void WriteBmmFile(const std::string& bmmName, const BlockRamEntry& entry);

}  // namespace zentar::memloc
