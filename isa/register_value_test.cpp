// The value texts PASS 4 writes must be the ones the encoder recognises, for every register.
#include "isa/register_value.h"

#include <gtest/gtest.h>

namespace zentar::isa {

namespace {

// Takes each number to its text and back. The bracketed test must refuse the plain text, since the
// two lead to different layouts.
TEST(RegisterValue, EveryRegisterReadsBackAsItself) {
  for (unsigned number = 0; number < kRegisterCount; ++number) {
    const std::string direct = RegisterValueText(number);
    const std::string indirect = IndirectRegisterValueText(number);
    EXPECT_TRUE(IsRegisterValue(direct)) << direct;
    EXPECT_FALSE(IsIndirectRegisterValue(direct)) << direct;
    EXPECT_TRUE(IsIndirectRegisterValue(indirect)) << indirect;
    EXPECT_EQ(RegisterNumberOfValue(direct), number);
    EXPECT_EQ(RegisterNumberOfValue(indirect), number);
  }
  // Pins the exact spelling, upper-case digit included.
  EXPECT_EQ(RegisterValueText(10), "sA");
  EXPECT_EQ(IndirectRegisterValueText(15), "(sF)");
}

TEST(RegisterValue, ConstantsAndAddressesAreNoRegisters) {
  // C and 5A contain letters, yet no hex digit is an s or a bracket, so the first character
  // already decides.
  for (const char* value : {"00", "3F", "FF", "3FF", "C", "5A"}) {
    EXPECT_FALSE(IsRegisterValue(value)) << value;
    EXPECT_FALSE(IsIndirectRegisterValue(value)) << value;
  }
}

}  // namespace

}  // namespace zentar::isa
