// The names of the sixteen registers, "s0" to "sF" until a NAMEREG renames one, with an
// index that finds a name's register in a step or two instead of comparing all sixteen.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assembler/table_name.h"
#include "common/text.h"

namespace zentar::assembler {

class RegisterNameTable {
 public:
  static constexpr std::size_t kRegisters = 16;

  RegisterNameTable();

  const TableName& operator[](std::size_t number) const { return names_[number]; }
  auto begin() const { return names_.begin(); }
  auto end() const { return names_.end(); }
  static constexpr std::size_t size() { return kRegisters; }

  // Register `number` is called `name` from now on, and no longer by its old name.
  void Rename(std::size_t number, TableName name);

  // The lowest register called exactly `name`, or -1; the empty name calls none. Here, as
  // every operand is looked up, most of them more than once.
  int NumberOf(std::string_view name) const {
    if (name.empty()) return -1;
    for (unsigned candidates = byLastCharacter_[LastCharacter(name)]; candidates != 0;
         candidates &= candidates - 1) {
      const auto number = static_cast<std::size_t>(std::countr_zero(candidates));
      if (SameText(names_[number], name)) return static_cast<int>(number);
    }
    return -1;
  }

 private:
  static std::size_t LastCharacter(std::string_view name) {
    return static_cast<unsigned char>(name.back());
  }
  void Index(std::size_t number);
  void Unindex(std::size_t number);

  std::array<TableName, kRegisters> names_;
  // A bit for each register whose name ends in the character: names a program uses for
  // other things (labels, constants, values) seldom end like a register's name, so most
  // look-ups end here, and the rest compare one name or two.
  std::array<std::uint16_t, 256> byLastCharacter_{};
};

}  // namespace zentar::assembler
