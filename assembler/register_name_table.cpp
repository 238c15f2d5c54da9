#include "assembler/register_name_table.h"

#include <bit>
#include <string>
#include <utility>

#include "common/hex.h"
#include "common/text.h"

namespace zentar::assembler {

namespace {

std::uint16_t BitOf(std::size_t number) { return static_cast<std::uint16_t>(1U << number); }

std::size_t LastCharacter(std::string_view name) { return static_cast<unsigned char>(name.back()); }

}  // namespace

RegisterNameTable::RegisterNameTable() {
  for (std::size_t number = 0; number < kRegisters; ++number) {
    names_[number] = std::string{'s', kHexDigits[number]};
    Index(number);
  }
}

void RegisterNameTable::Rename(std::size_t number, TableName name) {
  Unindex(number);
  names_[number] = std::move(name);
  Index(number);
}

int RegisterNameTable::NumberOf(std::string_view name) const {
  if (name.empty()) return -1;
  for (unsigned candidates = byLastCharacter_[LastCharacter(name)]; candidates != 0;
       candidates &= candidates - 1) {
    const auto number = static_cast<std::size_t>(std::countr_zero(candidates));
    if (SameText(names_[number], name)) return static_cast<int>(number);
  }
  return -1;
}

void RegisterNameTable::Index(std::size_t number) {
  const std::string_view name = names_[number];
  if (!name.empty()) byLastCharacter_[LastCharacter(name)] |= BitOf(number);
}

void RegisterNameTable::Unindex(std::size_t number) {
  const std::string_view name = names_[number];
  if (!name.empty())
    byLastCharacter_[LastCharacter(name)] &= static_cast<std::uint16_t>(~BitOf(number));
}

}  // namespace zentar::assembler
