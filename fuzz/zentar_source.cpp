// A source assembled whole, PASS 1 to PASS 11, with the example templates. A run that
// succeeds must leave a memory image of exactly 1024 words, the same in every output.
// An input with NUL bytes is a source in the extended language and the files it may
// include: the source, then uart.zsi, lib/a.zsi and lib/b.zsi, split at the NULs. The run
// must leave the included files as they were.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assembler/driver.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace zentar::fuzz;

struct Template {
  std::string name;
  std::string bytes;
};

const std::vector<Template>& Templates() {
  static const std::vector<Template> templates = [] {
    std::vector<Template> all;
    for (const char* name : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
      all.push_back({name, ReadSourceTreeFile(std::string("examples/") + name)});
    return all;
  }();
  return templates;
}

bool IsImageWord(std::string_view word) {
  return word.size() == 5 && word[0] >= '0' && word[0] <= '3' &&
         word.find_first_not_of("0123456789ABCDEF") == word.npos;
}

// The words of the .hex file: 1024 lines of five upper-case hex digits, CR LF each.
std::vector<std::string_view> HexWords(std::string_view hex) {
  std::vector<std::string_view> lines;
  FUZZ_CHECK(SplitCrLfLines(hex, lines));
  FUZZ_CHECK(lines.size() == 1024);
  for (std::string_view word : lines) FUZZ_CHECK(IsImageWord(word));
  return lines;
}

// The coefficient file ends with the words, 16 to a line, ", " between them and each line
// closed by "," except the last, closed by ";".
void CheckCoefficients(std::string_view coe, const std::vector<std::string_view>& words) {
  std::vector<std::string_view> lines;
  FUZZ_CHECK(SplitCrLfLines(coe, lines));
  FUZZ_CHECK(lines.size() >= 64);
  const std::size_t first = lines.size() - 64;
  for (std::size_t row = 0; row < 64; ++row) {
    std::string expected;
    for (std::size_t column = 0; column < 16; ++column) {
      if (column > 0) expected += ", ";
      expected += words[16 * row + column];
    }
    expected += row < 63 ? "," : ";";
    FUZZ_CHECK(lines[first + row] == expected);
  }
}

struct IncludedFile {
  std::string name;
  std::string bytes;
};

constexpr const char* kIncludeNames[] = {"uart.zsi", "lib/a.zsi", "lib/b.zsi"};
constexpr std::string_view kMarker = ";@zentar extended\n";

// Writes the source, and for an extended one the files it may include.
std::vector<IncludedFile> WriteSources(std::string_view input) {
  const auto end = input.find('\0');
  if (end == std::string_view::npos) {
    WriteWholeFile("fz.zas", input);
    return {};
  }
  std::string source(input.substr(0, end));
  if (!source.starts_with(kMarker)) source.insert(0, kMarker);
  WriteWholeFile("fz.zas", source);
  std::vector<IncludedFile> files;
  std::string_view rest = input.substr(end + 1);
  for (const char* name : kIncludeNames) {
    const auto next = std::min(rest.find('\0'), rest.size());
    files.push_back({name, std::string(rest.substr(0, next))});
    rest.remove_prefix(std::min(next + 1, rest.size()));
  }
  std::filesystem::create_directory("lib");
  for (const IncludedFile& file : files) WriteWholeFile(file.name, file.bytes);
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterCleanFolder();
  const std::vector<IncludedFile> included = WriteSources(AsText(data, size));
  for (const Template& form : Templates()) WriteWholeFile(form.name, form.bytes);

  const int status = zentar::assembler::RunAssembler("fz");
  FUZZ_CHECK(status == 0 || status == 1);
  for (const IncludedFile& file : included) FUZZ_CHECK(ReadWholeFile(file.name) == file.bytes);
  if (status != 0) {
    // A failed run stops before the image is written.
    FUZZ_CHECK(!FileExists("fz.hex"));
    return 0;
  }
  const std::string hex = ReadWholeFile("fz.hex");
  const std::vector<std::string_view> words = HexWords(hex);
  CheckCoefficients(ReadWholeFile("fz.coe"), words);
  for (const char* output : {"fz.log", "fz.fmt", "fz.vhd", "fz.v", "fz.m", "fz.dec", "fz.mem"})
    FUZZ_CHECK(FileExists(output));
  return 0;
}
