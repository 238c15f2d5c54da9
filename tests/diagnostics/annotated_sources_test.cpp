// Every source under tests/diagnostics/sources/ assembled by zentar with
// ZENTAR_DIAGNOSTICS=gnu, once with each kind of line end: its diagnostic lines on
// standard error must be exactly those its annotations expect (the closing note aside),
// the status 1 exactly when an error is expected, and the console output, the status and
// every file the same as in a run without the variable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/diagnostics/annotations.h"
#include "tests/support/test_support.h"

namespace zentar::test_support {

namespace {

namespace fs = std::filesystem;

fs::path SourcesFolder() { return SourceRoot() / "tests" / "diagnostics" / "sources"; }

// Sorted because directory order is unspecified, which keeps the order of the tests the same on
// each run. It is called while the tests are being registered, so a missing folder throws before
// any of them runs.
std::vector<std::string> SourceNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(SourcesFolder()))
    if (entry.path().extension() == ".zas") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Expects text with plain "\n" ends: a "\r" already there is kept, so "\r\n" would turn into
// "\r\r\n" when CR LF is asked for.
std::string WithLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string result;
  for (char c : text) {
    if (c == '\n')
      result += lineEnd;
    else
      result += c;
  }
  return result;
}

// Splits at "\n" only, so a "\r" before it stays in the line and would make a comparison fail. A
// last line without a line end still counts.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

// Holds the file contents in memory, so two runs can be compared after their folders have gone out
// of scope.
struct Assembled {
  RunResult run;
  std::map<std::string, std::string> files;
};

// Each call works in a folder of its own, so files from one run cannot pass for output of another.
// The returned files include the source and the templates, which shows any change to the inputs
// too.
Assembled Assemble(const std::string& name, const std::string& source, bool diagnostics) {
  TempDir dir;
  WriteFile(dir / name, source);
  for (const char* templateName : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
    fs::copy_file(SourceRoot() / "examples" / templateName, dir / templateName);
  std::map<std::string, std::string> environment;
  // A plain run leaves the variable out of the map rather than passing it empty.
  if (diagnostics) environment["ZENTAR_DIAGNOSTICS"] = "gnu";
  RunResult run =
      Run(ProgramPath("zentar"), {fs::path(name).stem().string()}, dir.path(), {}, environment);
  return {std::move(run), FilesIn(dir.path())};
}

class AnnotatedSource : public testing::TestWithParam<std::string> {};

TEST_P(AnnotatedSource, ReportsWhatItsAnnotationsExpect) {
  const std::string name = GetParam();
  // zentar lower-cases the name, and the name becomes an HDL identifier.
  ASSERT_TRUE(std::regex_match(name, std::regex("[a-z][a-z0-9_]*\\.zas"))) << name;
  const std::string text = ReadFile(SourcesFolder() / name);
  const ExpectedDiagnostics expected = ExpectedFromAnnotations(name, text);
  // An annotation without a usable column is missing from expected.lines, so going on would
  // compare against an incomplete list.
  ASSERT_EQ(expected.problems, std::vector<std::string>{});
  // Warnings alone must leave the status at 0, so only the error marker is looked for.
  const bool errorExpected = std::any_of(
      expected.lines.begin(), expected.lines.end(),
      [](const std::string& line) { return line.find(": error: ") != std::string::npos; });

  // The expected lines are worked out once, from the text as stored, and must hold for all three
  // forms: line numbers and columns may not depend on the kind of line end.
  for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(lineEnd == "\n" ? "LF" : lineEnd == "\r\n" ? "CR LF" : "CR");
    const std::string source = WithLineEnds(text, lineEnd);
    const Assembled withLines = Assemble(name, source, true);
    std::vector<std::string> reported;
    // rfind with position 0 tests for a prefix. Only a note without a line number is dropped; one
    // that starts with name:3:1: would stay and fail the comparison.
    for (const std::string& line : LinesOf(withLines.run.errors))
      if (line.rfind(name + ": note: ", 0) != 0) reported.push_back(line);

    EXPECT_EQ(reported, expected.lines);
    EXPECT_EQ(withLines.run.exitStatus, errorExpected ? 1 : 0);

    const Assembled plain = Assemble(name, source, false);
    EXPECT_EQ(plain.run.errors, "");
    EXPECT_EQ(withLines.run.output, plain.run.output) << "console output";
    EXPECT_EQ(withLines.run.exitStatus, plain.run.exitStatus);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the full contents of both sets of
    // files.
    EXPECT_TRUE(withLines.files == plain.files) << "the files differ";
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, AnnotatedSource, testing::ValuesIn(SourceNames()),
                         [](const testing::TestParamInfo<std::string>& source) {
                           // GoogleTest does not allow a dot in a test name, so the extension is
                           // cut off.
                           return fs::path(source.param).stem().string();
                         });

}  // namespace

}  // namespace zentar::test_support
