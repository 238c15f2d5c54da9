/*
 * Decides piece by piece whether a line is a block-RAM line and collects its name and site on the
 * way. Feed checks the prefix, looks for the mark and passes what follows the first quote on;
 * TakeEntry comes last, once the line is complete.
 */
#include "memloc/block_ram_line.h"

#include <algorithm>
#include <utility>

#include "common/failure.h"

namespace zentar::memloc {

namespace {
constexpr std::string_view kInstPrefix = "inst ";
constexpr std::string_view kSiteCharacters = "XY0123456789";
}  // namespace

std::size_t PieceSearch::Feed(std::string_view piece) {
  const std::size_t keep = word_.size() - 1;
  if (!carry_.empty()) {
    // An occurrence that starts in the carry ends within the first `keep` characters.
    const std::string joined = carry_ + std::string(piece.substr(0, keep));
    const auto at = joined.find(word_);
    // With RAMB16, a carry of xxRAM and a piece B16_, the match at 2 gives 2 + 6 - 5 = 3, just
    // after B16.
    if (at != joined.npos) return at + word_.size() - carry_.size();
  }
  const auto at = piece.find(word_);
  if (at != piece.npos) return at + word_.size();
  if (piece.size() >= keep) {
    carry_.assign(piece.substr(piece.size() - keep));
  } else {
    carry_.append(piece);
    // Short pieces add up in the carry, so a word spread over many of them is still found.
    if (carry_.size() > keep) carry_.erase(0, carry_.size() - keep);
  }
  return std::string_view::npos;
}

void BlockRamLineParser::Feed(std::string_view piece) {
  if (notInst_) return;
  // length_ counts the earlier pieces, so the prefix may arrive split.
  for (std::size_t index = 0; length_ + index < kInstPrefix.size() && index < piece.size(); ++index)
    if (piece[index] != kInstPrefix[length_ + index]) {
      notInst_ = true;
      return;
    }
  length_ += piece.size();
  if (!hasBlockRamMark_) hasBlockRamMark_ = blockRamMark_.Feed(piece) != std::string_view::npos;
  if (keeping_ == Keeping::VerdictOnly) return;
  if (quotes_ == 0) {
    const auto opening = piece.find('"');
    if (opening == piece.npos) return;
    quotes_ = 1;
    piece.remove_prefix(opening + 1);
  }
  FeedAfterOpeningQuote(piece);
}

void BlockRamLineParser::FeedAfterOpeningQuote(std::string_view text) {
  if (quotes_ == 1) {
    const auto closing = text.find('"');
    // Without a closing quote this takes the whole piece, and the name goes on in the next.
    entry_.name.append(text.substr(0, closing));
    if (closing != text.npos) quotes_ = 2;
  }
  // The text still includes the name, so a mark inside the quotes counts too.
  if (siteState_ == Site::Searching) {
    const std::size_t markEnd = siteMark_.Feed(text);
    if (markEnd == std::string_view::npos) return;
    siteState_ = Site::Collecting;
    text.remove_prefix(markEnd);
  }
  if (siteState_ == Site::Collecting) {
    const auto end = std::min(text.find_first_not_of(kSiteCharacters), text.size());
    // A site that reaches the end of the piece stays open for the next one.
    entry_.site.append(text.substr(0, end));
    if (end < text.size()) siteState_ = Site::Done;
  }
}

bool BlockRamLineParser::IsBlockRamLine() const {
  return !notInst_ && length_ > kInstPrefix.size() && hasBlockRamMark_;
}

BlockRamEntry BlockRamLineParser::TakeEntry() {
  if (quotes_ < 2) throw Failure{memloc_failure::kInvalidTextOperation};
  return std::move(entry_);
}

}  // namespace zentar::memloc
