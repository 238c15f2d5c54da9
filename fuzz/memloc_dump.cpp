// memloc's reading of an NRT dump and its question, on a dump and typed answers (split at
// the input's first NUL byte). The dump is placed after a filler line so that it straddles
// the reader's 64 KiB buffer boundary at a point the input chooses. Every block-RAM line
// must give one entry, in file order; the BMM file names the RAM the answer selects.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/text_reader.h"
#include "fuzz/fuzz_support.h"
#include "memloc/block_ram_table.h"
#include "memloc/bmm_file.h"
#include "memloc/nrt_output.h"
#include "memloc/ram_list.h"
#include "memloc/selection.h"

namespace {

using namespace zentar::fuzz;
namespace memloc = zentar::memloc;

constexpr std::size_t kReaderBuffer = 1 << 16;
constexpr std::size_t kMaxAnswerLength = 1024;

struct Expected {
  std::vector<memloc::BlockRamEntry> entries;
  int failureNumber = 0;
};

// The entries as the rules for a taken line give them, worked out line by line.
Expected ExpectedEntries(std::string_view dump) {
  Expected expected;
  for (std::string_view line : CutLines(BeforeEndMark(dump))) {
    if (line.size() <= 5 || !line.starts_with("inst ") || line.find("RAMB16") == line.npos)
      continue;
    if (expected.entries.size() == memloc::kBlockRamCapacity) {
      expected.failureNumber = zentar::failure::kOutOfLimits;
      return expected;
    }
    const auto opening = line.find('"');
    const auto closing = opening == line.npos ? line.npos : line.find('"', opening + 1);
    if (closing == line.npos) {
      expected.failureNumber = memloc::memloc_failure::kInvalidTextOperation;
      return expected;
    }
    memloc::BlockRamEntry entry;
    entry.name = line.substr(opening + 1, closing - opening - 1);
    const auto mark = line.find("RAMB16_", opening + 1);
    if (mark != line.npos) {
      const std::string_view rest = line.substr(mark + 7);
      entry.site = rest.substr(0, rest.find_first_not_of("XY0123456789"));
    }
    expected.entries.push_back(entry);
  }
  return expected;
}

// The first typed line that is a number from 1 to `count`: an optional sign and digits
// once trimmed of blanks, and no longer than the answer limit.
std::optional<std::size_t> ExpectedSelection(std::string_view typed, std::size_t count) {
  std::size_t start = 0;
  while (start < typed.size()) {
    auto end = typed.find('\n', start);
    if (end == typed.npos) end = typed.size();
    std::string_view line = typed.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > kMaxAnswerLength) continue;
    while (line.starts_with(' ')) line.remove_prefix(1);
    while (line.ends_with(' ')) line.remove_suffix(1);
    if (line.starts_with('+')) line.remove_prefix(1);
    if (line.empty() || line.find_first_not_of("0123456789") != line.npos) continue;
    while (line.size() > 1 && line.starts_with('0')) line.remove_prefix(1);
    if (line.size() > 9) continue;
    const std::size_t value = std::stoul(std::string(line));
    if (value >= 1 && value <= count) return value;
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterCleanFolder();
  const auto [dump, typed] = SplitAtNul(AsText(data, size));
  const std::size_t shift = dump.empty() ? 0 : static_cast<unsigned char>(dump[0]) * 16;
  const std::string filler(kReaderBuffer - 2 - shift, 'x');
  WriteWholeFile("temp.nrt", filler + "\n" + std::string(dump));

  const Expected expected = ExpectedEntries(dump);
  memloc::BlockRamTable table;
  try {
    zentar::TextReader file("temp.nrt");
    memloc::ScanNrtOutput(file, table);
  } catch (const zentar::Failure& failed) {
    FUZZ_CHECK(failed.number == expected.failureNumber);
    return 0;
  }
  FUZZ_CHECK(expected.failureNumber == 0);
  FUZZ_CHECK(table.Count() == expected.entries.size());
  for (std::size_t number = 1; number <= table.Count(); ++number) {
    FUZZ_CHECK(table.Entry(number).name == expected.entries[number - 1].name);
    FUZZ_CHECK(table.Entry(number).site == expected.entries[number - 1].site);
  }
  if (table.Count() == 0) return 0;

  memloc::WriteRamList("fz.ncd", table);
  std::vector<std::string_view> listLines;
  const std::string list = ReadWholeFile("ram_list.txt");
  FUZZ_CHECK(SplitCrLfLines(list, listLines));
  FUZZ_CHECK(listLines.size() == table.Count() + 2);

  std::istringstream keyboard{std::string(typed)};
  const auto selection = memloc::AskSelection(table.Count(), keyboard, true);
  FUZZ_CHECK(selection == ExpectedSelection(typed, table.Count()));
  if (!selection) return 0;
  const memloc::BlockRamEntry& chosen = table.Entry(*selection);
  memloc::WriteBmmFile("fz.bmm", chosen);
  std::vector<std::string_view> bmm;
  const std::string bmmText = ReadWholeFile("fz.bmm");
  FUZZ_CHECK(SplitCrLfLines(bmmText, bmm));
  FUZZ_CHECK(bmm.size() == 5);
  FUZZ_CHECK(bmm[2] == "     " + chosen.name + " [17:0] PLACED = " + chosen.site + ";");
  FUZZ_CHECK(listLines[*selection + 1].find(chosen.name) != std::string_view::npos);
  return 0;
}
