// What the fuzz targets share: a private working folder, whole-file access, and the
// check that turns a broken property into a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentar::fuzz {

// The programs work in the current directory. The first call makes a private folder
// and enters it (and sends the console to /dev/null); every call empties it, so each
// input starts from the same files.
void EnterCleanFolder();

std::string_view AsText(const std::uint8_t* data, std::size_t size);
bool FileExists(const std::string& name);
// The whole file; empty when it is missing.
std::string ReadWholeFile(const std::string& name);
void WriteWholeFile(const std::string& name, std::string_view bytes);
// A file of the source tree, such as "examples/ROM_form.vhd".
std::string ReadSourceTreeFile(const std::string& relativePath);

// The text before and after the first NUL byte; a text without one is all first part.
std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text);
// What a program reads of a file: a character of code 26 ends it.
std::string_view BeforeEndMark(std::string_view text);
// The same, for the files read through the shared reader, which also passes over a UTF-8
// byte-order mark at the very start.
std::string_view TextAsRead(std::string_view text);
// Lines as the programs cut them: a CR and an LF each end a line.
std::vector<std::string_view> CutLines(std::string_view text);
// Lines ended by CR LF; false when the text has a bare CR or LF or an open last line.
bool SplitCrLfLines(std::string_view text, std::vector<std::string_view>& lines);

bool IsHexDigit(char c);

[[noreturn]] void ReportBrokenProperty(const char* property, const char* file, int line);

}  // namespace zentar::fuzz

// A property that must hold for every input; a broken one is a finding, like a crash.
#define FUZZ_CHECK(property) \
  ((property) ? void(0) : ::zentar::fuzz::ReportBrokenProperty(#property, __FILE__, __LINE__))
