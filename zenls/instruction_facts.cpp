/*
 * Turns the instruction-set table into the lists that the rest of zenls looks up. The mnemonic
 * facts are built once and then shared, while keywords and flag conditions are collected anew on
 * each call.
 */
#include "zenls/instruction_facts.h"

#include "assembler/hints.h"

namespace zentar::zenls {

namespace {

// The directives take no memory word, and INST gives a word of its own making.
bool IsDirective(const isa::Instruction& instruction) {
  return !isa::TakesWord(instruction.form) || instruction.form == isa::OperandForm::InstWord;
}

}  // namespace

const std::vector<MnemonicFacts>& Mnemonics() {
  // Initialized on the first call, which C++ makes thread-safe, and not changed afterwards.
  // References and the pointers from FindMnemonic therefore stay valid until the program's static
  // objects are destroyed.
  static const std::vector<MnemonicFacts> facts = [] {
    std::vector<MnemonicFacts> all;
    for (const isa::Instruction& instruction : isa::InstructionSet())
      all.push_back({instruction.mnemonic, instruction.form, isa::OperandsTaken(instruction.form),
                     IsDirective(instruction)});
    return all;
  }();
  return facts;
}

// The comparison is exact, so the caller must convert to upper case first; "jump" would not match
// "JUMP".
const MnemonicFacts* FindMnemonic(std::string_view upper) {
  for (const MnemonicFacts& facts : Mnemonics())
    if (facts.mnemonic == upper) return &facts;
  return nullptr;
}

std::vector<std::string_view> Keywords(isa::OperandForm form) {
  std::vector<std::string_view> keywords;
  for (const isa::WordLayout& layout : isa::WordLayouts(form))
    if (!layout.keyword.empty()) keywords.push_back(layout.keyword);
  return keywords;
}

std::vector<std::string_view> FlagConditions() {
  return {std::begin(isa::kConditionNames), std::end(isa::kConditionNames)};
}

}  // namespace zentar::zenls
