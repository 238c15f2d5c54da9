// Line numbers as an editor shows them, for lines read with ReadTextLine.
#pragma once

#include "common/text_reader.h"

namespace zentar {

// ReadTextLine gives an extra empty line for the LF of a CR LF pair; an editor counts
// the pair as one line end, as it counts a lone CR or a lone LF. Tell the counter of
// every line read, in order, and it says on which editor line each one stands.
class EditorLineCounter {
 public:
  // The editor line of the line just read (1 for the first), or 0 for the empty line
  // that is only the second half of a CR LF pair. Inline: it is asked once a line.
  long Count(bool lineIsEmpty, LineEnd ended) {
    const bool secondHalfOfPair = afterCarriageReturn_ && lineIsEmpty && ended == LineEnd::LineFeed;
    afterCarriageReturn_ = ended == LineEnd::CarriageReturn;
    if (secondHalfOfPair) return 0;
    const long line = next_;
    if (ended != LineEnd::EndOfFile) ++next_;
    return line;
  }

 private:
  long next_ = 1;
  bool afterCarriageReturn_ = false;
};

}  // namespace zentar
