// The block RAMs of a design as the NRT output lists them, and how one NRT line
// becomes an entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentar::memloc {

namespace memloc_failure {
// A text cut with a length below zero: a taken NRT line with fewer than two double quotes.
constexpr int kInvalidTextOperation = 5;
}  // namespace memloc_failure

struct BlockRamEntry {
  std::string name;  // instance name, between the first two double quotes
  std::string site;  // placement such as X0Y3; may be empty
};

constexpr std::size_t kBlockRamCapacity = 1000;

class BlockRamLineParser;

class BlockRamTable {
 public:
  BlockRamTable() { entries_.reserve(kBlockRamCapacity); }

  // Adds the entry of a taken NRT line. A 1001st entry is failure 9, a line with
  // fewer than two double quotes failure 5 (in that order of checking).
  void AddFromLine(std::string_view line);
  // The same for a line read in pieces.
  void AddTaken(BlockRamLineParser& line);

  std::size_t Count() const { return entries_.size(); }
  // Entries are numbered from 1.
  const BlockRamEntry& Entry(std::size_t number) const { return entries_.at(number - 1); }

 private:
  std::vector<BlockRamEntry> entries_;
};

// A line of the NRT output that names a block RAM: longer than five characters,
// starting with "inst " and holding "RAMB16" anywhere.
bool IsBlockRamLine(std::string_view line);

// The name and site of a taken line; failure 5 when it has fewer than two double quotes.
// Without a "RAMB16_" after the name's opening quote the site is empty.
BlockRamEntry ParseBlockRamLine(std::string_view line);

}  // namespace zentar::memloc
