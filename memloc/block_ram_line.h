// One line of the NRT output, read in pieces as they come. Of the line it keeps at most
// what a block-RAM entry needs, its name and site, so a line of any length costs no more.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "memloc/block_ram_table.h"

namespace zentar::memloc {

// Finds the first occurrence of a word in a text that arrives in pieces.
class PieceSearch {
 public:
  explicit PieceSearch(std::string_view word) : word_(word) {}
  // The index in `piece` just after the first occurrence, when it ends in this piece.
  std::size_t Feed(std::string_view piece);

 private:
  std::string_view word_;
  std::string carry_;  // the last characters so far, fewer than the word has
};

class BlockRamLineParser {
 public:
  // What is kept of the line: its entry, or (for a line to be read again if it is taken)
  // only what tells whether it is a block-RAM line, which takes no memory at all.
  enum class Keeping { Entry, VerdictOnly };
  explicit BlockRamLineParser(Keeping keeping = Keeping::Entry) : keeping_(keeping) {}

  void Feed(std::string_view piece);
  // False as soon as the line cannot be a block-RAM line any more; later pieces may then
  // be passed over.
  bool MayBeBlockRamLine() const { return !notInst_; }
  // Longer than five characters, starting with "inst " and holding "RAMB16" anywhere.
  bool IsBlockRamLine() const;
  // The name between the first two double quotes and the site after the first "RAMB16_"
  // that follows the opening quote: the X, Y and digits there. Failure 5 when the line
  // has fewer than two double quotes. Moves them out.
  BlockRamEntry TakeEntry();

 private:
  void FeedAfterOpeningQuote(std::string_view text);

  Keeping keeping_;
  std::size_t length_ = 0;
  bool notInst_ = false;
  bool hasBlockRamMark_ = false;
  PieceSearch blockRamMark_{"RAMB16"};
  int quotes_ = 0;  // counted up to two
  PieceSearch siteMark_{"RAMB16_"};
  enum class Site { Searching, Collecting, Done } siteState_ = Site::Searching;
  BlockRamEntry entry_;
};

}  // namespace zentar::memloc
