// scanload on a memory image and a scanload.cnf (the input holds both, split at its first
// NUL byte). A run that succeeds must copy the configuration line by line, with the chain
// check after the line that records the chain, and load every word of the image: each SDR
// vector decodes back to its address and 9-bit value.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "chain/chain_record.h"
#include "fuzz/fuzz_support.h"
#include "scanload/chain_check.h"
#include "scanload/conversion.h"
#include "scanload/sir_finder.h"

namespace {

using namespace zentar::fuzz;

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  for (std::size_t start = text.find_first_not_of(kBlanks); start != text.npos;) {
    const auto end = std::min(text.find_first_of(kBlanks, start), text.size());
    tokens.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(kBlanks, end);
  }
  return tokens;
}

bool IsWord(std::string_view token) {
  if (token.size() != 5 || token[0] < '0' || token[0] > '3') return false;
  for (char c : token)
    if (!IsHexDigit(c)) return false;
  return true;
}

unsigned long WordValue(std::string_view word) {
  return std::stoul(std::string(word), nullptr, 16);
}

// The address and value a 32-digit scan vector loads; nullopt when a bit is set outside
// the twenty places that carry the load word.
std::optional<std::pair<unsigned, unsigned>> DecodeVector(std::string_view digits) {
  static constexpr int kPlaces[5] = {1, 2, 16, 17, 18};
  std::array<std::uint32_t, 4> quarters{};
  for (int quarter = 0; quarter < 4; ++quarter)
    quarters[static_cast<std::size_t>(3 - quarter)] = static_cast<std::uint32_t>(std::stoul(
        std::string(digits.substr(static_cast<std::size_t>(8 * quarter), 8)), nullptr, 16));
  std::uint32_t loadWord = 0;
  for (int bit = 0; bit < 20; ++bit) {
    std::uint32_t& quarter = quarters[static_cast<std::size_t>(bit / 5)];
    const std::uint32_t place = std::uint32_t{1} << kPlaces[bit % 5];
    if (quarter & place) loadWord |= std::uint32_t{1} << bit;
    quarter &= ~place;
  }
  for (std::uint32_t rest : quarters)
    if (rest != 0) return {};
  return std::pair{loadWord >> 9, loadWord & 0x1FF};
}

void CheckLoadLine(std::string_view line, unsigned address, unsigned value) {
  constexpr std::string_view kHead = "SDR 128 TDI (";
  constexpr std::string_view kMask = ") SMASK(FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF);// Output Addr = ";
  FUZZ_CHECK(line.starts_with(kHead));
  const std::string_view digits = line.substr(kHead.size(), 32);
  FUZZ_CHECK(digits.size() == 32 && digits.find_first_not_of("0123456789ABCDEF") == digits.npos);
  const auto decoded = DecodeVector(digits);
  FUZZ_CHECK(decoded && decoded->first == address && decoded->second == value);
  char comment[64];
  std::snprintf(comment, sizeof comment, "%3x Data = %3x", address, value);
  FUZZ_CHECK(line.substr(kHead.size() + 32) == std::string(kMask) + comment);
}

// The copy of scanload.cnf that the SVF file must start with, between its two comments;
// none when the file's chain record cannot be checked (damaged, repeated, or cut short on
// a last line without a line end).
std::optional<std::string> ExpectedCopy(std::string_view config) {
  std::string copy =
      "//***** Start SVF configuration from scanload.cnf configuration file *****\r\n";
  bool recorded = false, refused = false;
  std::string line;
  const auto isRecord = [&line] { return line.starts_with(zentar::chain::kRecordStart); };
  bool afterCr = false;
  for (char c : config) {
    // CR LF, LF and a CR alone each end a line.
    const bool pairedLf = afterCr && c == '\n';
    afterCr = c == '\r';
    if (pairedLf) continue;
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    copy += line + "\r\n";
    if (isRecord()) {
      const auto chain = line.size() > zentar::chain::kLongestRecordLine
                             ? std::nullopt
                             : zentar::chain::ReadRecordLine(line);
      refused = refused || !chain || recorded;
      if (chain && !recorded)
        zentar::scanload::WriteChainCheck(*chain, [&copy](std::string_view text) { copy += text; });
      recorded = true;
    }
    line.clear();
  }
  if (isRecord() || refused) return std::nullopt;
  return copy + line +
         "//***** End SVF configuration from scanload.cnf configuration file *****\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterCleanFolder();
  const auto [image, config] = SplitAtNul(AsText(data, size));
  WriteWholeFile("prog.hex", image);
  const bool hasConfig = size > image.size();
  if (hasConfig) WriteWholeFile("scanload.cnf", config);

  char program[] = "scanload", imageName[] = "prog.hex", svfName[] = "prog.svf";
  char* argv[] = {program, imageName, svfName, nullptr};
  const int status = zentar::scanload::RunScanload(3, argv);
  const std::string svf = ReadWholeFile("prog.svf");

  const std::vector<std::string_view> tokens = Tokens(TextAsRead(image));
  bool allWords = true;
  for (std::string_view token : tokens) allWords = allWords && IsWord(token);
  // A configuration without an SIR statement would load nothing, so it is refused.
  const std::string_view configText = TextAsRead(config);
  // Statements are looked for in the lines the copy gets, each ended by an LF.
  std::string copied(configText);
  for (std::size_t cr = copied.find('\r'); cr != copied.npos; cr = copied.find('\r', cr)) {
    if (cr + 1 < copied.size() && copied[cr + 1] == '\n')
      copied.erase(cr, 1);
    else
      copied[cr] = '\n';
  }
  zentar::scanload::SirFinder sir;
  sir.Scan(copied);
  const std::optional<std::string> expected = ExpectedCopy(configText);
  // An image that loads nothing, or more words than the memory holds, is refused too.
  const bool imageLoads = allWords && !tokens.empty() && tokens.size() <= 1024;
  const bool succeeds = hasConfig && sir.Found() && imageLoads && expected;
  FUZZ_CHECK(status == (succeeds ? 0 : 1));
  // A run that fails leaves nothing that could load part of a program.
  if (!succeeds) {
    FUZZ_CHECK(svf.empty());
    return 0;
  }

  FUZZ_CHECK(svf.starts_with(*expected));

  std::vector<std::string_view> lines;
  FUZZ_CHECK(SplitCrLfLines(std::string_view(svf).substr(expected->size()), lines));
  const std::size_t words = std::min<std::size_t>(tokens.size(), 1024);
  FUZZ_CHECK(lines.size() == 2 * words + 2);
  for (std::size_t index = 0; index < words; ++index) {
    const unsigned long word = WordValue(tokens[index]);
    const unsigned even = static_cast<unsigned>((word >> 16 & 1) << 8 | (word & 0xFF));
    const unsigned odd = static_cast<unsigned>((word >> 17 & 1) << 8 | (word >> 8 & 0xFF));
    CheckLoadLine(lines[2 * index], static_cast<unsigned>(2 * index), even);
    CheckLoadLine(lines[2 * index + 1], static_cast<unsigned>(2 * index + 1), odd);
  }
  FUZZ_CHECK(lines[2 * words + 1] == "SIR 14 TDI (3FFF) SMASK (3FFF) ;");
  return 0;
}
