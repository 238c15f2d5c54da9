// Reading the NRT utility's output "temp.nrt" for its block-RAM lines.
#pragma once

#include "common/text_reader.h"
#include "memloc/block_ram_table.h"

namespace zentar::memloc {

// Cuts the file into lines exactly as ReadTextLine (TABs kept) does and adds every
// block-RAM line to `table`, in file order. Only lines that begin with "inst " are
// ever gathered, so memory does not grow with the size of the file.
void ScanNrtOutput(TextReader& file, BlockRamTable& table);

}  // namespace zentar::memloc
