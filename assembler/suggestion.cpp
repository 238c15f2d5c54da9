#include "assembler/suggestion.h"

#include <algorithm>
#include <cstddef>

namespace zentar::assembler {

namespace {
constexpr int kSuggestionLimit = 2;
}  // namespace

int EditDistance(std::string_view first, std::string_view second, int limit) {
  const std::size_t band = static_cast<std::size_t>(limit);
  const std::size_t rows = first.size();
  const std::size_t columns = second.size();
  if ((rows > columns ? rows - columns : columns - rows) > band) return limit + 1;
  // Only cells within `limit` of the diagonal can stay within the limit, so a long
  // operand costs a few steps per character, not its length squared.
  const int beyond = limit + 1;
  std::vector<int> beforeLast(columns + 1, beyond), last(columns + 1, beyond),
      current(columns + 1, beyond);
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
  for (std::string_view candidate : candidates) {
    if (candidate == typed) continue;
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

}  // namespace zentar::assembler
