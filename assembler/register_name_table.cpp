/*
 * Keeps the register names and the bit masks filed under their last characters in step, since
 * NumberOf compares only the names that the masks point to.
 */
#include "assembler/register_name_table.h"

#include <string>
#include <utility>

#include "common/hex.h"

namespace zentar::assembler {

namespace {

std::uint16_t BitOf(std::size_t number) { return static_cast<std::uint16_t>(1U << number); }

}  // namespace

RegisterNameTable::RegisterNameTable() {
  for (std::size_t number = 0; number < kRegisters; ++number) {
    names_[number] = std::string{'s', kHexDigits[number]};
    Index(number);
  }
}

void RegisterNameTable::Rename(std::size_t number, TableName name) {
  // Must run while the old name is still stored, because its last character tells which mask holds
  // the bit.
  Unindex(number);
  names_[number] = std::move(name);
  Index(number);
}

void RegisterNameTable::Index(std::size_t number) {
  const std::string_view name = names_[number];
  // An empty name has no last character and is left out of the index.
  if (!name.empty()) byLastCharacter_[LastCharacter(name)] |= BitOf(number);
}

void RegisterNameTable::Unindex(std::size_t number) {
  const std::string_view name = names_[number];
  if (!name.empty())
    byLastCharacter_[LastCharacter(name)] &= static_cast<std::uint16_t>(~BitOf(number));
}

}  // namespace zentar::assembler
