/*
 * Cuts a chunked text stream into blank-separated tokens and keeps them as words until the input
 * ends or a token is refused. The token under way and its flag live outside the chunk loop, so a
 * token split between two chunks is joined before it is judged.
 */
#include "scanload/image_words.h"

#include <algorithm>

#include "isa/word.h"

namespace zentar::scanload {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
// Longer bad tokens are shown by their start and "...".
constexpr std::size_t kShownLength = 80;

}  // namespace

bool IsInstructionWord(std::string_view token) { return isa::ReadWord(token).has_value(); }

ImageWords ReadImageWords(TextReader& image) {
  ImageWords result;
  std::int64_t number = 0;
  std::string token;
  bool inToken = false;
  // Ends the token under way; false once it proved bad.
  const auto finishToken = [&](bool cutShort) {
    inToken = false;
    ++number;
    if (!cutShort && IsInstructionWord(token)) {
      // A good word past the limit sets tooMany and is not stored; a bad token in the same place
      // is reported as bad instead.
      result.tooMany = result.words.size() == kImageWords;
      if (result.tooMany) return false;
      result.words.push_back(token);
      token.clear();
      return true;
    }
    result.bad = BadWord{number, cutShort ? token + "..." : token};
    return false;
  };

  for (std::string_view chunk = image.Available(); !chunk.empty(); chunk = image.Available()) {
    std::size_t used = 0;
    while (used < chunk.size()) {
      if (!inToken) {
        const std::size_t start = chunk.find_first_not_of(kBlanks, used);
        if (start == std::string_view::npos) {
          used = chunk.size();
          break;
        }
        inToken = true;
        used = start;
      }
      const std::size_t end = std::min(chunk.find_first_of(kBlanks, used), chunk.size());
      // One character beyond the shown length is enough to tell a longer token: with 78 held, room
      // is 3, so 81 is the most ever kept.
      const std::size_t room = kShownLength + 1 - token.size();
      token.append(chunk.substr(used, std::min(end - used, room)));
      if (token.size() > kShownLength) {
        token.resize(kShownLength);
        finishToken(true);
        return result;
      }
      used = end;
      // A token that reaches the end of the chunk stays open, as its rest may come with the next
      // one.
      if (end < chunk.size() && !finishToken(false)) return result;
    }
    image.Consume(used);
  }
  if (inToken) finishToken(false);
  return result;
}

}  // namespace zentar::scanload
