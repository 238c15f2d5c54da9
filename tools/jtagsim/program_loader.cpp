/*
 * Gathers the scattered bits of a load word, splits them into location and value, and stores the
 * value while counting updates and stray ones.
 */
#include "tools/jtagsim/program_loader.h"

namespace zentar::jtagsim {

namespace {

constexpr int kWordBits = 20;
constexpr int kPlaceInQuarter[5] = {1, 2, 16, 17, 18};

// Word bit 7 is place 2 of quarter 1: 32 + 16 = 48.
constexpr std::size_t VectorBit(int wordBit) {
  return static_cast<std::size_t>(32 * (wordBit / 5) + kPlaceInQuarter[wordBit % 5]);
}

}  // namespace

LoadWord DecodeLoadRegister(const LoadRegister& bits) {
  int word = 0;
  for (int k = 0; k < kWordBits; ++k)
    if (bits[VectorBit(k)]) word |= 1 << k;
  return {word >> 9, word & 0x1FF};
}

bool HasStrayBits(const LoadRegister& bits) {
  LoadRegister rest = bits;
  for (int k = 0; k < kWordBits; ++k) rest.reset(VectorBit(k));
  return rest.any();
}

void ProgramLoader::Update(const LoadRegister& bits) {
  const LoadWord word = DecodeLoadRegister(bits);
  // Twenty bits shifted right by 9 leave at most 2047, so the index stays inside memory_.
  memory_[static_cast<std::size_t>(word.address)] = word.value;
  ++updates_;
  if (HasStrayBits(bits)) ++strayUpdates_;
}

}  // namespace zentar::jtagsim
