/*
 * Turns a golden case folder into material for a test: small text files become lists of lines, and
 * input folders are copied into a work folder. File contents pass through ReadFile, which keeps
 * bytes as they are, so a line end changes only where the code here changes it.
 */
#include "tests/support/case_folder.h"

#include <sstream>
#include <utility>

#include "tests/support/test_support.h"

namespace zentar::test_support {

namespace fs = std::filesystem;

std::vector<std::string> ReadCaseLines(const fs::path& path) {
  std::vector<std::string> lines;
  if (!fs::exists(path)) return lines;
  std::istringstream text(ReadFile(path));
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

void CopyCaseInputs(const fs::path& caseFolder, const fs::path& work) {
  // The in-crlf folder comes second, so a file with the same relative path in both ends up with
  // its in-crlf contents.
  for (const auto& [folder, crlf] : {std::pair{"in", false}, std::pair{"in-crlf", true}}) {
    const fs::path root = caseFolder / folder;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const fs::path target = work / fs::relative(entry.path(), root);
      if (entry.is_directory()) {
        fs::create_directories(target);
      } else {
        fs::create_directories(target.parent_path());
        const std::string bytes = ReadFile(entry.path());
        WriteFile(target, crlf ? WithCrLf(bytes) : bytes);
      }
    }
  }
}

}  // namespace zentar::test_support
