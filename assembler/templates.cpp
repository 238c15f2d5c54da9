/*
 * Copies a template to an output file while filling in the program's name, the timestamp and the
 * memory contents. WriteMemoryDefinition reads line by line and, once past the begin marker,
 * passes each line to FillTemplateLine, which fills the plain placeholders and then asks
 * BuildInitString for the digits of a memory field. An empty answer from BuildInitString means the
 * text is no such field, and the line keeps its braces.
 */
#include "assembler/templates.h"

#include "assembler/checks.h"
#include "assembler/state.h"
#include "common/hex.h"
#include "common/text_reader.h"
#include "common/text_writer.h"

namespace zentar::assembler {

namespace {

constexpr std::size_t kFieldDigits = 64;

bool IsIndex(std::string_view text) {
  return text.size() == 2 && IsUpperHexDigit(text[0]) && IsUpperHexDigit(text[1]);
}

// The word at `address`; cells past the memory are unprogrammed.
std::string_view WordAt(const AssemblerState& state, long address) {
  if (address < 0 || address >= static_cast<long>(kMemoryWords)) return "00000";
  return state.memoryImage[static_cast<std::size_t>(address)];
}

// The first of a word's five digits holds its bits above the low sixteen: "2A000" gives 2.
int TopBits(std::string_view word) { return HexToInt(word.substr(0, 1)); }

}  // namespace

std::string BuildInitString(const AssemblerState& state, std::string_view field) {
  if (field.size() < 2) return {};
  const std::string_view indexText = field.substr(field.size() - 2);
  if (!IsIndex(indexText)) return {};
  const long index = HexToInt(indexText);
  const bool parity = field.size() > 4 && field[4] == 'P';
  std::string digits;
  digits.reserve(kFieldDigits);
  if (parity) {
    // Each digit joins two words, the odd one in the upper two bits. Index 1, pair 63 reads words
    // 254 and 255; top digits 1 and 3 give 4 * 3 + 1 = 13, "D".
    for (long pair = kFieldDigits - 1; pair >= 0; --pair) {
      const long even = 128 * index + 2 * pair;
      const int value = 4 * TopBits(WordAt(state, even + 1)) + TopBits(WordAt(state, even));
      digits += kHexDigits[static_cast<std::size_t>(value)];
    }
  } else {
    // Sixteen words of four digits make the 64; index 0x3F covers words 1008 to 1023. The first
    // digit is dropped here, as the parity fields carry it.
    for (long offset = 15; offset >= 0; --offset)
      digits += WordAt(state, 16 * index + offset).substr(1);
  }
  return digits;
}

void ReplaceFirst(std::string& line, std::string_view placeholder, std::string_view text) {
  const auto at = line.find(placeholder);
  if (at != std::string::npos) line.replace(at, placeholder.size(), text);
}

std::string FillTemplateLine(const AssemblerState& state, std::string line) {
  ReplaceFirst(line, "{name}", ProgramName(state));
  ReplaceFirst(line, "{timestamp}", state.timestamp);
  // Searched only after the name and timestamp are filled, or their braces would be taken for the
  // field's.
  const auto open = line.find('{');
  const auto close = line.find('}');
  // A "}" before the first "{" encloses nothing: the line is copied as it is.
  if (open == std::string::npos || close == std::string::npos || close < open) return line;
  const std::string_view field = std::string_view(line).substr(open + 1, close - open - 1);
  if (!field.starts_with("INIT")) return line;
  // The field is a view into the line, so its digits must be built before the replacement changes
  // that text.
  const std::string digits = BuildInitString(state, field);
  if (!digits.empty()) line.replace(open, close - open + 1, digits);
  return line;
}

void WriteMemoryDefinition(AssemblerState& state, Stage stage, const std::string& templateName,
                           const std::string& outputName) {
  state.stage = stage;
  TextReader source(templateName);
  // Opened after the template, so a missing template leaves no new output behind.
  TextWriter output(outputName, Unfinished::KeptIfEmpty);
  bool copying = false;
  // The read comes before the end test, so an empty template fails in the read.
  do {
    std::string line = ReadTextLine(source, TabHandling::TabsToSpaces);
    if (line.empty()) continue;
    if (copying) {
      line = FillTemplateLine(state, std::move(line));
      output.WriteLine(line);
    }
    // Tested after the copy step, so the first marker line is not written but a later one is.
    if (line.find("{begin template}") != std::string::npos) copying = true;
  } while (!source.AtEnd());
  output.Close();
}

}  // namespace zentar::assembler
