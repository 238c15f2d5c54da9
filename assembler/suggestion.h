// "Did you mean": the one known name that a mistyped one is close to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentar::assembler {

// Edits between two texts (a character inserted, removed or changed, or two neighbours
// swapped), counted exactly up to `limit`; any larger count comes back as limit + 1.
int EditDistance(std::string_view first, std::string_view second, int limit);

// The candidate within two edits of `typed` that is nearer than every other candidate,
// or empty when none is that near or two different names are equally near. A candidate
// equal to `typed` is passed over.
std::string NearestName(std::string_view typed, const std::vector<std::string_view>& candidates);

// The candidate that `typed` is likely a slip for: the nearest name, when it is no more
// edits away than its length makes a slip likely (none for a name of one or two
// characters, one for three to five, two from six on: within two edits every short name
// is near every other, "zz" and "k1"). Empty when there is none.
std::string LikelySlipFor(std::string_view typed, const std::vector<std::string_view>& candidates);

}  // namespace zentar::assembler
