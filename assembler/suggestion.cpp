#include "assembler/suggestion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace zentar::assembler {

namespace {
constexpr int kSuggestionLimit = 2;
constexpr std::size_t kRowOnStack = 65;

// The characters a text holds, as a set of 64 (a character stands for its low six bits).
// An edit adds at most one character to the set and takes at most one away, so texts
// within n edits differ in at most 2n members: a test far cheaper than counting the edits
// when a name is compared with every known one.
std::uint64_t CharactersHeld(std::string_view text) {
  std::uint64_t held = 0;
  for (const char c : text) held |= std::uint64_t{1} << (static_cast<unsigned char>(c) & 63U);
  return held;
}
}  // namespace

int EditDistance(std::string_view first, std::string_view second, int limit) {
  const std::size_t band = static_cast<std::size_t>(limit);
  if ((first.size() > second.size() ? first.size() - second.size() : second.size() - first.size()) >
      band)
    return limit + 1;
  // What both start and end with takes no edit: names that share most of their
  // characters ("count_1", "count_2") leave a table of a few cells.
  const auto [firstEnd, secondEnd] =
      std::mismatch(first.begin(), first.end(), second.begin(), second.end());
  first.remove_prefix(static_cast<std::size_t>(firstEnd - first.begin()));
  second.remove_prefix(static_cast<std::size_t>(secondEnd - second.begin()));
  const auto [firstStart, secondStart] =
      std::mismatch(first.rbegin(), first.rend(), second.rbegin(), second.rend());
  first.remove_suffix(static_cast<std::size_t>(firstStart - first.rbegin()));
  second.remove_suffix(static_cast<std::size_t>(secondStart - second.rbegin()));
  const std::size_t rows = first.size();
  const std::size_t columns = second.size();
  // Three rows of the table; for a name of usual length on the stack, as a hint compares
  // one name with every known one.
  const std::size_t width = columns + 1;
  std::array<int, 3 * kRowOnStack> onStack;
  std::vector<int> onHeap;
  int* cells = onStack.data();
  if (width > kRowOnStack) {
    onHeap.resize(3 * width);
    cells = onHeap.data();
  }
  int* beforeLast = cells;
  int* last = cells + width;
  int* current = cells + 2 * width;
  // Only cells within `limit` of the diagonal can stay within the limit, so a long
  // operand costs a few steps per character, not its length squared.
  const int beyond = limit + 1;
  std::fill(cells, cells + 3 * width, beyond);
  for (std::size_t column = 0; column <= std::min(columns, band); ++column)
    last[column] = static_cast<int>(column);
  for (std::size_t row = 1; row <= rows; ++row) {
    const std::size_t from = row > band ? row - band : 0;
    const std::size_t to = std::min(columns, row + band);
    // Cells right of the band were never written; the one left of it holds an old row.
    if (from == 0)
      current[0] = static_cast<int>(row);
    else
      current[from - 1] = beyond;
    for (std::size_t column = std::max<std::size_t>(from, 1); column <= to; ++column) {
      const int change = first[row - 1] == second[column - 1] ? 0 : 1;
      int best = std::min({last[column] + 1, current[column - 1] + 1, last[column - 1] + change});
      if (row > 1 && column > 1 && first[row - 1] == second[column - 2] &&
          first[row - 2] == second[column - 1])
        best = std::min(best, beforeLast[column - 2] + 1);
      current[column] = std::min(best, beyond);
    }
    std::swap(beforeLast, last);
    std::swap(last, current);
  }
  return std::min(last[columns], beyond);
}

std::string NearestName(std::string_view typed, const std::vector<std::string_view>& candidates) {
  std::string_view nearest;
  int nearestDistance = kSuggestionLimit + 1;
  bool tied = false;
  const std::uint64_t typedHolds = CharactersHeld(typed);
  for (std::string_view candidate : candidates) {
    if (candidate == typed) continue;
    // Passed over as beyond the limit, which changes no outcome: a name too far is never
    // suggested nor makes a tie with one that is near enough. The lengths first, as they
    // cost nothing to compare.
    const std::size_t longer = std::max(typed.size(), candidate.size());
    const std::size_t shorter = std::min(typed.size(), candidate.size());
    if (longer - shorter > static_cast<std::size_t>(kSuggestionLimit) ||
        std::popcount(typedHolds ^ CharactersHeld(candidate)) > 2 * kSuggestionLimit)
      continue;
    const int distance = EditDistance(typed, candidate, kSuggestionLimit);
    if (distance < nearestDistance) {
      nearest = candidate;
      nearestDistance = distance;
      tied = false;
    } else if (distance == nearestDistance && candidate != nearest) {
      tied = true;
    }
  }
  if (tied || nearestDistance > kSuggestionLimit) return {};
  return std::string(nearest);
}

std::string LikelySlipFor(std::string_view typed, const std::vector<std::string_view>& candidates) {
  std::string nearest = NearestName(typed, candidates);
  if (nearest.empty()) return nearest;
  const int allowed = static_cast<int>(std::min<std::size_t>(kSuggestionLimit, nearest.size() / 3));
  if (EditDistance(typed, nearest, allowed) > allowed) nearest.clear();
  return nearest;
}

}  // namespace zentar::assembler
