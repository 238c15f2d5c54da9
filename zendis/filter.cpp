#include "zendis/filter.h"

#include <cstdint>

#include "common/hex.h"
#include "isa/decoder.h"
#include "isa/word.h"

namespace zentar::zendis {

namespace {

constexpr std::string_view kBlanks = " \t\r";

}  // namespace

std::string FilterAnswer(std::string_view line) {
  const std::size_t start = line.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return "?";
  line = line.substr(start, line.find_last_not_of(kBlanks) + 1 - start);
  std::uint32_t word = 0;
  for (char c : line) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return "?";
    word = word * 16 + static_cast<std::uint32_t>(digit);
    if (word > isa::kWordMask) return "?";
  }
  const isa::DecodedStatement statement = isa::Decode(word);
  return isa::StatementText(statement.instruction, statement.operands);
}

void RunFilter(std::istream& in, std::ostream& out) {
  for (std::string line; std::getline(in, line);) out << FilterAnswer(line) << '\n' << std::flush;
}

}  // namespace zentar::zendis
