#include "memloc/block_ram_table.h"

#include "common/failure.h"

namespace zentar::memloc {

bool IsBlockRamLine(std::string_view line) {
  return line.size() > 5 && line.starts_with("inst ") && line.find("RAMB16") != line.npos;
}

BlockRamEntry ParseBlockRamLine(std::string_view line) {
  const auto opening = line.find('"');
  if (opening == line.npos) throw Failure{memloc_failure::kInvalidTextOperation};
  const std::string_view text = line.substr(opening + 1);
  const auto closing = text.find('"');
  if (closing == text.npos) throw Failure{memloc_failure::kInvalidTextOperation};

  BlockRamEntry entry;
  entry.name = text.substr(0, closing);
  // The search starts at the name itself, so a "RAMB16_" inside the name counts.
  constexpr std::string_view kSiteMark = "RAMB16_";
  const auto mark = text.find(kSiteMark);
  if (mark != text.npos) {
    const std::string_view rest = text.substr(mark + kSiteMark.size());
    const auto end = rest.find_first_not_of("XY0123456789");
    entry.site = rest.substr(0, end);
  }
  return entry;
}

void BlockRamTable::AddFromLine(std::string_view line) {
  if (entries_.size() >= kBlockRamCapacity) throw Failure{failure::kOutOfLimits};
  entries_.push_back(ParseBlockRamLine(line));
}

}  // namespace zentar::memloc
