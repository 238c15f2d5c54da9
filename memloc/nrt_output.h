// Reading the NRT utility's output "temp.nrt" for its block-RAM lines.
#pragma once

#include "common/text_reader.h"
#include "memloc/block_ram_table.h"

namespace zentar::memloc {

// Cuts the file into lines exactly as ReadTextLine (TABs kept) does and adds every
// block-RAM line to `table`, in file order. Of a line that runs past the reader's buffer
// only what an entry needs is kept (block_ram_line.h), so memory grows neither with the
// size of the file nor with the length of its lines.
void ScanNrtOutput(TextReader& file, BlockRamTable& table);

}  // namespace zentar::memloc
