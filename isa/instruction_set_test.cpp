#include "isa/instruction_set.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zentar::isa {

namespace {

std::string Describe(const Instruction& entry, const WordLayout& layout) {
  return std::string(entry.mnemonic) + " with fields " + std::to_string(FieldMask(layout));
}

// Reading a word back must find exactly one layout, so the fixed bits of any two
// layouts must differ somewhere both fix. INST takes every word and is left to last.
TEST(InstructionSet, NoWordFitsTwoLayouts) {
  for (const Instruction& a : InstructionSet()) {
    for (const Instruction& b : InstructionSet()) {
      if (a.form == OperandForm::InstWord || b.form == OperandForm::InstWord) continue;
      for (const WordLayout& la : WordLayouts(a.form)) {
        for (const WordLayout& lb : WordLayouts(b.form)) {
          if (&la == &lb && &a == &b) continue;
          const std::uint32_t both = FixedMask(la) & FixedMask(lb);
          EXPECT_NE((a.opcodeBits | la.bits) & both, (b.opcodeBits | lb.bits) & both)
              << Describe(a, la) << " and " << Describe(b, lb);
        }
      }
    }
  }
}

TEST(InstructionSet, FixedBitsStayOutOfTheFields) {
  for (const Instruction& entry : InstructionSet()) {
    for (const WordLayout& layout : WordLayouts(entry.form)) {
      EXPECT_EQ((entry.opcodeBits | layout.bits) & ~FixedMask(layout), 0U)
          << Describe(entry, layout);
      std::uint32_t seen = 0;
      for (const Field& field : layout.fields) {
        EXPECT_EQ(seen & FieldBits(field), 0U) << Describe(entry, layout) << ": fields overlap";
        seen |= FieldBits(field);
      }
    }
  }
}

TEST(InstructionSet, EachMnemonicOnceAndFoundByName) {
  std::set<std::string_view> seen;
  for (const Instruction& entry : InstructionSet()) {
    EXPECT_TRUE(seen.insert(entry.mnemonic).second) << entry.mnemonic;
    EXPECT_EQ(FindInstruction(entry.mnemonic), &entry);
  }
  // Callers look up the upper-case form; a word that holds a mnemonic, or that a mnemonic
  // holds, is none, also where its characters fill a whole number (eight of them) or a NUL
  // makes it look like a shorter one.
  for (const std::string_view word :
       {std::string_view("load"), std::string_view(""), std::string_view("LOA"),
        std::string_view("LOADS"), std::string_view("LOAD\0", 5), std::string_view("\0LOAD", 5),
        std::string_view("COMPARE\0", 8), std::string_view("CONSTAN"),
        std::string_view("CONSTANTS"), std::string_view("RETURNIX"), std::string_view("ADDRESSX")})
    EXPECT_EQ(FindInstruction(word), nullptr) << word;
}

TEST(InstructionSet, OnlyTheDirectivesTakeNoWord) {
  for (const Instruction& entry : InstructionSet()) {
    const bool directive = entry.form == OperandForm::AddressDirective ||
                           entry.form == OperandForm::ConstantDirective ||
                           entry.form == OperandForm::NameregDirective;
    EXPECT_EQ(WordLayouts(entry.form).empty(), directive) << entry.mnemonic;
  }
}

}  // namespace

}  // namespace zentar::isa
