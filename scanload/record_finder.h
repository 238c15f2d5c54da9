// Finds the line of scanload.cnf that records the chain, as the file is copied piece by piece.
#pragma once

#include <string>
#include <string_view>

#include "chain/chain_record.h"

namespace zentar::scanload {

class RecordFinder {
 public:
  enum class Line { kOther, kRecord, kDamaged };

  // The next piece of the current line, without line ends.
  void Add(std::string_view piece);
  // What the line that just ended was; for kRecord, chain() is the chain it records.
  Line EndLine();
  const chain::ChainDescription& chain() const { return chain_; }

 private:
  // The line so far while it can still be a record; no more than one character beyond
  // the longest record is kept.
  std::string line_;
  bool candidate_ = true;
  chain::ChainDescription chain_;
};

}  // namespace zentar::scanload
