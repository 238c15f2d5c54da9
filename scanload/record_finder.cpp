/*
 * Judges lines that arrive in pieces, keeping text only while it matches the record's start.
 * EndLine must follow each line's pieces, as it also resets the state for the next line.
 */
#include "scanload/record_finder.h"

#include <algorithm>

namespace zentar::scanload {

void RecordFinder::Add(std::string_view piece) {
  if (!candidate_) return;
  const std::size_t room = chain::kLongestRecordLine + 1 - line_.size();
  line_.append(piece.substr(0, std::min(piece.size(), room)));
  const std::size_t compared = std::min(line_.size(), chain::kRecordStart.size());
  if (std::string_view(line_).substr(0, compared) != chain::kRecordStart.substr(0, compared)) {
    candidate_ = false;
    line_.clear();
  }
}

RecordFinder::Line RecordFinder::EndLine() {
  Line result = Line::kOther;
  // A line that ends within the start text is still a candidate here, but counts as kOther.
  if (candidate_ && line_.size() >= chain::kRecordStart.size()) {
    const auto chain =
        line_.size() > chain::kLongestRecordLine ? std::nullopt : chain::ReadRecordLine(line_);
    result = chain ? Line::kRecord : Line::kDamaged;
    if (chain) chain_ = *chain;
  }
  line_.clear();
  candidate_ = true;
  return result;
}

}  // namespace zentar::scanload
