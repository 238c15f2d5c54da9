/*
 * Gives the fuzz targets a private working folder, whole-file reading and writing, ways to cut up
 * text, and one way to report a finding. EnterCleanFolder makes the folder on its first call and
 * moves into it, so relative file names used afterwards land there; later calls only empty it. The
 * text helpers return views into the caller's bytes and copy nothing, so those bytes must outlive
 * the results. ReportBrokenProperty ends the process and does not return.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zentar::fuzz {

namespace {

// An empty path means the folder has not been made yet.
std::filesystem::path& PrivateFolder() {
  static std::filesystem::path folder;
  return folder;
}

void RemovePrivateFolder() {
  std::error_code ignored;
  if (!PrivateFolder().empty()) std::filesystem::remove_all(PrivateFolder(), ignored);
}

}  // namespace

void EnterCleanFolder() {
  std::filesystem::path& folder = PrivateFolder();
  if (folder.empty()) {
    // mkdtemp overwrites the X characters in place, so it needs a writable string, which then
    // holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "zentar-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ReportBrokenProperty("mkdtemp", __FILE__, __LINE__);
    folder = pattern;
    std::filesystem::current_path(folder);
    // Registered after the static path was constructed, so at exit the removal runs before that
    // path is destroyed. An abort skips it and the folder stays.
    std::atexit(RemovePrivateFolder);
    // Millions of runs would flood the terminal; findings are reported on stderr.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
      ReportBrokenProperty("/dev/null", __FILE__, __LINE__);
  }
  // Removes the entries but keeps the folder, which is the current directory.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return size == 0 ? std::string_view()
                   : std::string_view(reinterpret_cast<const char*>(data), size);
}

bool FileExists(const std::string& name) {
  std::error_code ignored;
  return std::filesystem::exists(name, ignored);
}

// A file that cannot be opened reads as an empty string, just like an empty file; FileExists tells
// a missing one apart.
std::string ReadWholeFile(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream bytes;
  if (file) bytes << file.rdbuf();
  return bytes.str();
}

void WriteWholeFile(const std::string& name, std::string_view bytes) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) ReportBrokenProperty("writing an input file", __FILE__, __LINE__);
}

std::string ReadSourceTreeFile(const std::string& relativePath) {
  const std::string path = std::string(ZENTAR_SOURCE_ROOT) + "/" + relativePath;
  // Checked first because ReadWholeFile would turn a missing file into empty text.
  if (!std::filesystem::exists(path)) ReportBrokenProperty(path.c_str(), __FILE__, __LINE__);
  return ReadWholeFile(path);
}

// Cuts at the first NUL only; later ones stay in the second part. Without a NUL the second part is
// empty.
std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text) {
  const auto nul = text.find('\0');
  if (nul == text.npos) return {text, {}};
  return {text.substr(0, nul), text.substr(nul + 1)};
}

// Without a code 26, find gives npos and substr keeps the whole text.
std::string_view BeforeEndMark(std::string_view text) { return text.substr(0, text.find('\x1a')); }

std::string_view TextAsRead(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return BeforeEndMark(text);
}

// CR and LF each end a piece, so "a\r\nb" gives "a", an empty piece and "b". A line end at the
// very end adds no further piece.
std::vector<std::string_view> CutLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find_first_of("\r\n", start);
    if (end == text.npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// False for a lone CR or LF or for a last line without its CR LF; `lines` then holds the lines
// found before it. Empty text is true with no lines.
bool SplitCrLfLines(std::string_view text, std::vector<std::string_view>& lines) {
  lines.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find("\r\n", start);
    if (end == text.npos) return false;
    const std::string_view line = text.substr(start, end - start);
    if (line.find_first_of("\r\n") != line.npos) return false;
    lines.push_back(line);
    start = end + 2;
  }
  return true;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

void ReportBrokenProperty(const char* property, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
  std::fflush(stderr);
  std::abort();
}

}  // namespace zentar::fuzz
