// Copying the short pieces that work files and console lines are made of: most are a few
// characters long, where a call to memcpy costs more than the copy.
#pragma once

#include <cstddef>
#include <cstring>

namespace zentar {

// Copies `size` characters to `to` and returns the place after them. Pieces of up to 16
// characters are copied in two overlapping moves of fixed size, which need no call.
inline char* CopyPiece(char* to, const char* from, std::size_t size) {
  if (size > 16) {
    std::memcpy(to, from, size);
  } else if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
  return to + size;
}

}  // namespace zentar
