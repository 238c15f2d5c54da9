/*
 * Whole lines go through the same parser as lines read in pieces: fed once, then asked or emptied.
 */
#include "memloc/block_ram_table.h"

#include "common/failure.h"
#include "memloc/block_ram_line.h"

namespace zentar::memloc {

bool IsBlockRamLine(std::string_view line) {
  BlockRamLineParser parser;
  parser.Feed(line);
  return parser.IsBlockRamLine();
}

BlockRamEntry ParseBlockRamLine(std::string_view line) {
  BlockRamLineParser parser;
  parser.Feed(line);
  return parser.TakeEntry();
}

void BlockRamTable::AddFromLine(std::string_view line) {
  BlockRamLineParser parser;
  parser.Feed(line);
  AddTaken(parser);
}

void BlockRamTable::AddTaken(BlockRamLineParser& line) {
  // The limit equals the constructor's reservation, so push_back needs no reallocation and
  // references from Entry stay valid.
  if (entries_.size() >= kBlockRamCapacity) throw Failure{failure::kOutOfLimits};
  entries_.push_back(line.TakeEntry());
}

}  // namespace zentar::memloc
