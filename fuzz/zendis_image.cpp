// zendis on a memory image (.hex or .mem, told by its first line). When it takes the
// image, the source it writes must assemble to a .hex of the same words, padded with
// 00000 to 1024; when it refuses, it writes no source and names a line of the input.
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assembler/driver.h"
#include "common/exit_status.h"
#include "fuzz/fuzz_support.h"
#include "zendis/driver.h"
#include "zendis/image_file.h"

namespace {

using namespace zentar::fuzz;

constexpr std::size_t kMemoryWords = 1024;

void WriteTemplates() {
  static const std::vector<std::pair<std::string, std::string>> templates = [] {
    std::vector<std::pair<std::string, std::string>> all;
    for (const char* name : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
      all.emplace_back(name, ReadSourceTreeFile(std::string("examples/") + name));
    return all;
  }();
  for (const auto& [name, bytes] : templates) WriteWholeFile(name, bytes);
}

// zendis as the command line runs it, its standard error caught in a file.
int RunZendisCatchingErrors(const std::vector<std::string>& arguments, std::string& errors) {
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int caught = ::open("errors.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  FUZZ_CHECK(saved >= 0 && caught >= 0 && ::dup2(caught, 2) == 2);
  ::close(caught);
  const int status = zentar::zendis::RunZendis(arguments);
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  errors = ReadWholeFile("errors.txt");
  return status;
}

// Lines end with LF; a last line without one still counts.
std::int64_t LineCount(std::string_view bytes) {
  const auto ends = std::count(bytes.begin(), bytes.end(), '\n');
  return ends + (!bytes.empty() && !bytes.ends_with('\n') ? 1 : 0);
}

std::string WordText(std::uint32_t word) {
  char text[8];
  std::snprintf(text, sizeof text, "%05X", static_cast<unsigned>(word));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterCleanFolder();
  const std::string_view bytes = AsText(data, size);
  WriteWholeFile("image.hex", bytes);
  std::string errors;
  const int status = RunZendisCatchingErrors({"-o", "fz.zas", "image.hex"}, errors);
  const zentar::zendis::Image image = zentar::zendis::ReadImageFile("image.hex");

  if (image.error) {
    FUZZ_CHECK(status == zentar::exit_status::kFailure);
    FUZZ_CHECK(!FileExists("fz.zas"));
    FUZZ_CHECK(image.error->line >= 1 && image.error->line <= LineCount(bytes));
    FUZZ_CHECK(errors == "image.hex:" + std::to_string(image.error->line) +
                             ": error: " + image.error->message + "\n");
    return 0;
  }
  FUZZ_CHECK(status == zentar::exit_status::kSuccess && errors.empty());
  FUZZ_CHECK(image.words.size() <= kMemoryWords);

  WriteTemplates();
  FUZZ_CHECK(zentar::assembler::RunAssembler("fz") == 0);
  std::string expected;
  for (std::size_t address = 0; address < kMemoryWords; ++address)
    expected += (address < image.words.size() ? WordText(image.words[address]) : "00000") + "\r\n";
  FUZZ_CHECK(ReadWholeFile("fz.hex") == expected);
  return 0;
}
