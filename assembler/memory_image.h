// The program memory as PASS 6 fills it: a five-digit word for each address, "00000"
// where no statement stores one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "isa/word.h"

namespace zentar::assembler {

class MemoryImage {
 public:
  using Words = std::vector<std::string>;

  std::string& operator[](std::size_t address) { return Made()[address]; }
  const std::string& operator[](std::size_t address) const { return Made()[address]; }
  std::string& at(std::size_t address) { return Made().at(address); }
  // Every word made `word`.
  void fill(std::string_view word) { Made().assign(isa::kMemoryWords, std::string(word)); }
  Words::const_iterator begin() const { return Made().begin(); }
  Words::const_iterator end() const { return Made().end(); }
  static constexpr std::size_t size() { return isa::kMemoryWords; }

 private:
  // Made when first read or written: a state that only checks statements, as the analysis
  // makes one for every text it is given, never pays for the words.
  Words& Made() const {
    if (words_.empty()) words_.assign(isa::kMemoryWords, "00000");
    return words_;
  }

  mutable Words words_;
};

}  // namespace zentar::assembler
