// The README's vim recipe, exactly as written there, run by real vim on the example
// program with one mistake planted at a time: every quickfix entry must name the
// source, the statement's line and, where the recipe reads columns, its column. The
// console transcript is long enough to fill a pipe's buffer several times over, so a
// diagnostic line written into the middle of a console line shows up as a bogus file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar {

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::SourceRoot;
using test_support::WriteFile;

struct Recipe {
  std::string makeprg;      // the ":set makeprg=..." line without its colon
  std::string errorformat;  // the ":set errorformat=..." line without its colon
};

// The two ":set" lines of the README's vim recipe.
Recipe RecipeFromReadme() {
  std::istringstream readme(ReadFile(SourceRoot() / "README.md"));
  Recipe recipe;
  for (std::string line; std::getline(readme, line);) {
    const auto start = line.find(":set ");
    if (start == std::string::npos || line.find_first_not_of(' ') != start) continue;
    const std::string command = line.substr(start + 1);
    if (command.rfind("set makeprg=", 0) == 0) recipe.makeprg = command;
    if (command.rfind("set errorformat=", 0) == 0) recipe.errorformat = command;
  }
  return recipe;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct Planted {
  const char* what;
  long line;  // the example's line that is replaced, 0 for none
  const char* replacement;
  const char* missingTemplate;  // a template left out of the folder, or nullptr
  long column;                  // where the mistake starts; 0 for a mistake of no line
  // A further error the mistake makes, at this line and column (a JUMP to the label it
  // took away); 0 for none.
  long laterLine = 0;
  long laterColumn = 0;
};

// Lines of examples/demo.zas replaced by a mistake of each pass, early, middle and late
// in the file; the column is that of the offending text.
const Planted kPlanted[] = {
    {"constant value", 12, "CONSTANT led_port, 1       ; output", nullptr, 20},
    {"jump target", 57, "             CALL fill_tabel", nullptr, 19},
    {"register name", 86, "led_dark:    LOAD tmp, 00", nullptr, 19},
    {"operand too many", 115, "sum_loop:    SL0 check_lo, 01", nullptr, 28},
    {"label character", 152, "walk-right:  RR pattern", nullptr, 1},
    {"duplicate label", 167, "bottom_loop: SUB count, 01", nullptr, 1, 170, 19},
    {"inst length", 192, "version:     INST 0130", nullptr, 19},
    {"backwards address", 195, "ADDRESS 010", nullptr, 9},
    {"port name", 196, "isr:         INPUT isr_temp, button_prt", nullptr, 30},
    {"missing template", 0, "", "ROM_form.vhd", 0},
};

// "FILE|LINE|COLUMN|TYPE" for every valid entry vim made of the output of :make.
std::vector<std::string> QuickfixEntries(const Recipe& recipe, const Planted& planted) {
  test_support::TempDir dir;
  std::vector<std::string> source = Lines(ReadFile(SourceRoot() / "examples" / "demo.zas"));
  if (planted.line > 0) source[static_cast<std::size_t>(planted.line - 1)] = planted.replacement;
  WriteFile(dir / "prog.zas", Joined(source));
  for (const char* name : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
    if (planted.missingTemplate == nullptr || std::string(name) != planted.missingTemplate)
      fs::copy_file(SourceRoot() / "examples" / name, dir / name);
  WriteFile(dir / "recipe.vim",
            Joined({recipe.makeprg, recipe.errorformat, "silent make",
                    "call writefile(map(filter(getqflist(), 'v:val.valid'), {_, e -> "
                    "bufname(e.bufnr) . '|' . e.lnum . '|' . e.col . '|' . e.type}), "
                    "'entries.txt')",
                    "qall!"}));
  const std::string zentarFolder = fs::path(test_support::ProgramPath("zentar")).parent_path();
  const char* path = std::getenv("PATH");
  const auto run = test_support::Run(
      "/bin/sh", {"-c", "exec vim -N -u NONE -i NONE -es -S recipe.vim prog.zas"}, dir.path(), {},
      {{"PATH", zentarFolder + ":" + (path ? path : "/usr/bin:/bin")},
       {"ZENTAR_DIAGNOSTICS", "gnu"}});
  EXPECT_EQ(run.exitStatus, 0) << planted.what << ": vim: " << run.errors;
  if (!fs::exists(dir / "entries.txt")) return {};
  return Lines(ReadFile(dir / "entries.txt"));
}

TEST(VimQuickfix, EveryEntryNamesTheSourceLineAndColumn) {
  REQUIRE_TOOL("vim");
  const Recipe recipe = RecipeFromReadme();
  ASSERT_FALSE(recipe.makeprg.empty()) << "no ':set makeprg=' line in the README";
  ASSERT_FALSE(recipe.errorformat.empty()) << "no ':set errorformat=' line in the README";
  const bool readsColumns = recipe.errorformat.find("%c") != std::string::npos;
  int right = 0;
  for (const Planted& planted : kPlanted) {
    const auto entry = [&](long line, long column) {
      return "prog.zas|" + std::to_string(line) + "|" + std::to_string(readsColumns ? column : 0) +
             "|e";
    };
    std::vector<std::string> expected{entry(planted.line, planted.column)};
    if (planted.laterLine > 0) expected.push_back(entry(planted.laterLine, planted.laterColumn));
    const std::vector<std::string> entries = QuickfixEntries(recipe, planted);
    EXPECT_EQ(entries, expected) << planted.what;
    if (entries == expected) ++right;
  }
  std::cout << right << " of " << std::size(kPlanted) << " mistakes reached the right entry\n";
}

}  // namespace

}  // namespace zentar
