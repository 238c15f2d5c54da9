// The chain check at the head of every SVF file: two scans with TDO expected, so that any
// SVF player stops before the first load when the board's chain is not the one that
// scanload.cnf records.
#pragma once

#include <functional>
#include <string_view>

#include "chain/chain_record.h"

namespace zentar::scanload {

// Receives the statements piece by piece, line ends (CR LF) included.
using TextSink = std::function<void(std::string_view)>;

// Bits shifted beyond the recorded chain in each scan: what comes out there shows whether
// the chain is longer or shorter than recorded.
inline constexpr int kMarginBits = 8;

// Writes the check, for a place where no header or trailer is in effect: a comment line,
// two scans, and a TRST OFF (with its comment) that makes a player which queues its scans
// judge them before it goes on:
// - an instruction scan of the whole chain and kMarginBits more: every device's register
//   captures 01 in its two lowest bits (IEEE 1149.1), so each device's 01 is expected at
//   its place, masked to those bits; all ones are shifted in after a first 0, so the 0
//   must come out just after the chain and the ones after it, and every device ends in
//   BYPASS;
// - a data scan of one bit per device and kMarginBits more: each BYPASS register captures
//   0, and the first bit shifted in, a 1, must come out just after them.
void WriteChainCheck(const chain::ChainDescription& chain, const TextSink& out);

}  // namespace zentar::scanload
