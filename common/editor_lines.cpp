/*
 * Numbers lines by remembering whether the previous one ended in a carriage return.
 */
#include "common/editor_lines.h"

namespace zentar {

long EditorLineCounter::Count(bool lineIsEmpty, LineEnd ended) {
  const bool secondHalfOfPair = afterCarriageReturn_ && lineIsEmpty && ended == LineEnd::LineFeed;
  // Updated even when 0 is returned, so in CR LF LF only the first LF is skipped.
  afterCarriageReturn_ = ended == LineEnd::CarriageReturn;
  if (secondHalfOfPair) return 0;
  const long line = next_;
  if (ended != LineEnd::EndOfFile) ++next_;
  return line;
}

}  // namespace zentar
