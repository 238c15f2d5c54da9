// A template filled as PASS 7, PASS 8 and PASS 9 fill theirs. PASS 7 copies every non-empty
// line and then the image; PASS 8 and 9 copy every non-empty line after the first
// "{begin template}" line, and an INIT or INITP field decodes back to the image.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "assembler/pass7.h"
#include "assembler/state.h"
#include "assembler/templates.h"
#include "common/failure.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace zentar::fuzz;
using zentar::assembler::AssemblerState;
using zentar::assembler::kMemoryWords;

int DigitValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// The state PASS 8 and PASS 9 read, with an image of 18-bit words as PASS 4 leaves them,
// each different; made once, since filling it would take most of each run.
AssemblerState& FilledState() {
  static AssemblerState state = [] {
    AssemblerState filled;
    filled.baseName = "fz";
    filled.timestamp = "21Dec2026-03:00:00";
    for (std::size_t address = 0; address < kMemoryWords; ++address) {
      char word[8];
      std::snprintf(word, sizeof word, "%05lX",
                    static_cast<unsigned long>((address * 40503u + 977u) & 0x3FFFF));
      filled.memoryImage[address] = word;
    }
    return filled;
  }();
  return state;
}

std::string_view WordAt(const AssemblerState& state, long address) {
  if (address < 0 || address >= static_cast<long>(kMemoryWords)) return "00000";
  return state.memoryImage[static_cast<std::size_t>(address)];
}

// The 64 digits of field INIT_hh or INITP_hh, worked out word by word.
std::string ExpectedDigits(const AssemblerState& state, bool parity, long index) {
  std::string digits;
  if (parity) {
    for (long digit = 0; digit < 64; ++digit) {
      const long even = 128 * index + 2 * (63 - digit);
      const int value =
          4 * DigitValue(WordAt(state, even + 1)[0]) + DigitValue(WordAt(state, even)[0]);
      digits += "0123456789ABCDEF"[value];
    }
  } else {
    for (long group = 0; group < 16; ++group)
      digits += WordAt(state, 16 * index + 15 - group).substr(1);
  }
  return digits;
}

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// What a template line must become when its first braces hold a plain INIT field and
// nothing else in it is replaced; nothing to say for other lines.
std::optional<std::string> ExpectedFill(const AssemblerState& state, const std::string& line) {
  if (line.find("{name}") != line.npos || line.find("{timestamp}") != line.npos) return {};
  const auto open = line.find('{');
  const auto close = line.find('}');
  if (open == line.npos) return line;
  if (close == line.npos || close < open) return {};
  const std::string field = line.substr(open + 1, close - open - 1);
  const bool parity = field.size() == 8 && field.starts_with("INITP_");
  if (!parity && !(field.size() == 7 && field.starts_with("INIT_"))) return {};
  const char high = field[field.size() - 2], low = field[field.size() - 1];
  if (!IsUpperHex(high) || !IsUpperHex(low)) return {};
  const long index = 16 * DigitValue(high) + DigitValue(low);
  return line.substr(0, open) + ExpectedDigits(state, parity, index) + line.substr(close + 1);
}

}  // namespace

// The template's non-empty lines, TABs made blanks, as the passes read them.
std::vector<std::string> TemplateLines(std::string_view form) {
  std::vector<std::string> lines;
  for (std::string_view cut : CutLines(TextAsRead(form))) {
    std::string line(cut);
    for (char& c : line)
      if (c == '\t') c = ' ';
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// PASS 7 copies every non-empty line of its template, then the image, 16 words a line.
void CheckCoefficientFile(AssemblerState& state, std::string_view form) {
  WriteWholeFile(zentar::assembler::kCoeTemplate, form);
  state.coeName = "fz.coe";
  try {
    zentar::assembler::RunPass7(state);
  } catch (const zentar::Failure& failed) {
    FUZZ_CHECK(failed.number == zentar::failure::kInputPastEnd);
    FUZZ_CHECK(TextAsRead(form).empty());
    return;
  }
  const std::vector<std::string> copied = TemplateLines(form);
  const std::string output = ReadWholeFile("fz.coe");
  std::vector<std::string_view> lines;
  FUZZ_CHECK(SplitCrLfLines(output, lines));
  FUZZ_CHECK(lines.size() == copied.size() + kMemoryWords / 16);
  for (std::size_t index = 0; index < copied.size(); ++index)
    if (copied[index].find("{name}") == std::string::npos)
      FUZZ_CHECK(lines[index] == copied[index]);
  for (std::size_t row = 0; row < kMemoryWords / 16; ++row) {
    const std::string_view line = lines[copied.size() + row];
    FUZZ_CHECK(line.size() == 16 * 5 + 15 * 2 + 1);
    for (std::size_t column = 0; column < 16; ++column)
      FUZZ_CHECK(line.substr(7 * column, 5) == state.memoryImage[16 * row + column]);
    FUZZ_CHECK(line.back() == (row + 1 < kMemoryWords / 16 ? ',' : ';'));
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterCleanFolder();
  const std::string_view form = AsText(data, size);
  WriteWholeFile("form.vhd", form);
  AssemblerState& state = FilledState();
  CheckCoefficientFile(state, form);

  try {
    zentar::assembler::WriteMemoryDefinition(state, zentar::assembler::Stage::VhdTemplate,
                                             "form.vhd", "fz.vhd");
  } catch (const zentar::Failure& failed) {
    // Only a template without a character to read fails: it is read past its end.
    FUZZ_CHECK(failed.number == zentar::failure::kInputPastEnd);
    FUZZ_CHECK(TextAsRead(form).empty());
    return 0;
  }

  std::vector<std::string> copied;
  bool copying = false;
  for (const std::string& line : TemplateLines(form)) {
    if (copying) copied.push_back(line);
    if (line.find("{begin template}") != line.npos) copying = true;
  }

  const std::string output = ReadWholeFile("fz.vhd");
  std::vector<std::string_view> lines;
  FUZZ_CHECK(SplitCrLfLines(output, lines));
  FUZZ_CHECK(lines.size() == copied.size());
  for (std::size_t index = 0; index < lines.size(); ++index) {
    FUZZ_CHECK(lines[index].find('\t') == lines[index].npos);
    if (const auto expected = ExpectedFill(state, copied[index]))
      FUZZ_CHECK(lines[index] == *expected);
  }
  return 0;
}
