#include "tools/jtagsim/program_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/jtagsim/hex_vector_for_tests.h"

namespace zentar::jtagsim {
namespace {

// The loads of the word 3A5C7 at word 0 and at word 341, and of 3FFFF at word 1023.
TEST(ProgramLoaderTest, VectorsGiveTheirLocationAndValue) {
  struct Case {
    const char* vector;
    int address;
    int value;
  };
  const Case cases[] = {
      {"00000000000000000003000400010006", 0x000, 0x1C7},
      {"00000000000000000007000200010002", 0x001, 0x1A5},
      {"00020004000500020003000400010006", 0x2AA, 0x1C7},
      {"00020004000500020007000200010002", 0x2AB, 0x1A5},
      {"00070006000700060003000600070006", 0x7FE, 0x1FF},
      {"00070006000700060007000600070006", 0x7FF, 0x1FF},
      {"00000000000000000000000000000000", 0x000, 0x000},
  };
  ProgramLoader loader;
  for (const Case& c : cases) {
    const LoadWord word = DecodeLoadRegister(VectorFromHex(c.vector));
    EXPECT_EQ(word.address, c.address) << c.vector;
    EXPECT_EQ(word.value, c.value) << c.vector;
    EXPECT_FALSE(HasStrayBits(VectorFromHex(c.vector))) << c.vector;
    loader.Update(VectorFromHex(c.vector));
    EXPECT_EQ(loader.Location(c.address), c.value) << c.vector;
  }
  EXPECT_EQ(loader.Location(0x2AC), ProgramLoader::kUnwritten);
  EXPECT_EQ(loader.strayUpdates(), 0);
}

// A vector one place off lands bits outside the twenty places: the sign of a misaligned
// chain, counted apart from the value it wrote.
TEST(ProgramLoaderTest, BitsOutsideTheLoadWordAreCounted) {
  ProgramLoader loader;
  for (const char* vector : {"00000000000000000000000000000001", "80000000000000000000000000000000",
                             "00000000000000000000000000080000"}) {
    EXPECT_TRUE(HasStrayBits(VectorFromHex(vector))) << vector;
    loader.Update(VectorFromHex(vector));
  }
  EXPECT_EQ(loader.strayUpdates(), 3);
  EXPECT_EQ(loader.updates(), 3);
}

TEST(ProgramLoaderTest, ReleasedOnlyAfterData) {
  ProgramLoader loader;
  loader.ReleaseIfLoaded();
  EXPECT_FALSE(loader.released());
  loader.Update(LoadRegister());
  loader.ReleaseIfLoaded();
  EXPECT_TRUE(loader.released());
}

}  // namespace
}  // namespace zentar::jtagsim
