#include "assembler/memory_image.h"

#include <gtest/gtest.h>

#include <string>

namespace zentar::assembler {

namespace {

// The words are made on first use, whichever use comes first; they must read "00000"
// all the same, and a copy must hold the words the original had then.
TEST(MemoryImage, ReadsZeroWordsUntilStoredWhicheverUseComesFirst) {
  const MemoryImage untouched;
  EXPECT_EQ(untouched[0x3FF], "00000");

  MemoryImage written;
  written[0x010] = "20F0F";
  const MemoryImage& read = written;
  EXPECT_EQ(read[0x010], "20F0F");
  EXPECT_EQ(read[0x00F], "00000");
  EXPECT_EQ(read[0x011], "00000");

  std::size_t words = 0;
  std::size_t zeros = 0;
  for (const std::string& word : MemoryImage()) {
    ++words;
    zeros += word == "00000" ? 1 : 0;
  }
  EXPECT_EQ(words, 1024U);
  EXPECT_EQ(zeros, 1024U);

  MemoryImage copy = written;
  written[0x010] = "00001";
  EXPECT_EQ(copy[0x010], "20F0F");
  copy.fill("3FFFF");
  EXPECT_EQ(copy[0], "3FFFF");
  EXPECT_EQ(copy[0x3FF], "3FFFF");
  EXPECT_THROW(copy.at(1024), std::out_of_range);
}

}  // namespace

}  // namespace zentar::assembler
