#include "common/piece_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace zentar {

namespace {

// Every size up to beyond the moves of fixed size: the piece arrives whole, nothing after
// it is touched, and the place after it comes back.
TEST(CopyPiece, CopiesEverySizeExactly) {
  std::string from;
  for (int index = 0; index < 40; ++index) from += static_cast<char>('A' + index);
  for (std::size_t size = 0; size <= from.size(); ++size) {
    std::string to(from.size() + 8, '.');
    char* end = CopyPiece(to.data(), from.data(), size);
    EXPECT_EQ(end, to.data() + size) << size;
    EXPECT_EQ(to.substr(0, size), from.substr(0, size)) << size;
    EXPECT_EQ(to.substr(size), std::string(to.size() - size, '.')) << size;
  }
}

}  // namespace

}  // namespace zentar
