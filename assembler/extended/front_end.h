// The extended language's front end: an opted-in source turned into the equivalent plain
// program, INCLUDEs in place and every expression written as the plain literal of its place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentar::assembler::extended {

// Where a line of the plain program comes from.
struct Origin {
  std::string file;  // the source's own name, or an included file's path
  long line = 0;
  std::string text;  // the line as written there (trimmed)
};

struct FrontEndError {
  Origin origin;
  std::string message;   // in plain words, without a "file:line:" head
  std::size_t line = 0;  // the line of the plain program it belongs to, from 0
};

// The plain program as lines, without blank ones, each with its origin. When there are
// errors the lines are the best reading there is, for tools that go on after an error.
struct Expansion {
  std::vector<std::string> lines;
  std::vector<Origin> origins;  // one per line
  std::vector<FrontEndError> errors;
  std::vector<std::string> includedFiles;  // every file read for an INCLUDE, in order
};

// The text of an included file by its path, or nothing when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// Fixed limits, so that no source can make the expansion endless.
constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxIncludedFiles = 100;

// The first line of the source (the marker) becomes a comment that says the program is
// the expanded plain form of `fileName`.
Expansion Expand(std::string_view sourceText, const std::string& fileName,
                 const FileReader& readFile);

}  // namespace zentar::assembler::extended
