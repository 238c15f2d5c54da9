// The editor packages with real editors: Neovim's own LSP client driving zenls, vim's
// quickfix reading zentar's diagnostic lines with the compiler file, and the mnemonic
// lists of the syntax files against the instruction-set table.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "zenls/formatting_sample.h"
#include "zenls/instruction_facts.h"

namespace zentar {
namespace {

using test_support::ReadFile;
using test_support::SourceRoot;
using test_support::TempDir;
using test_support::WriteFile;

std::filesystem::path EditorsFolder() { return SourceRoot() / "editors"; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The program of the zenls feature tests: mistakes on lines 8 and 9, non-ASCII
// comments, a label, a constant and a register's new name.
constexpr const char* kProgram =
    "; d\xC3\xA9mo \xF0\x9D\x84\x9E program\n"
    "CONSTANT max, 3F\n"
    "NAMEREG s0, count\n"
    "start: LOAD count, 00\n"
    "loop: ADD count, 01 ; step \xC3\xA9\n"
    "COMPARE count, max\n"
    "JUMP NZ, loop\n"
    "CALL nowhere\n"
    "LOAD s1, 1G\n"
    "jump start\n";

TEST(NeovimClient, DrivesZenlsThroughEveryFeature) {
  REQUIRE_TOOL("nvim");
  TempDir dir;
  WriteFile(dir / "prog.zas", kProgram);
  WriteFile(dir / "good.zas", zenls::testing_client::kLooselyWrittenProgram);
  test_support::Run(test_support::ProgramPath("zentar"), {"good"}, dir.path());
  ASSERT_TRUE(std::filesystem::exists(dir / "good.fmt"));
  const std::string vimFolder = (EditorsFolder() / "vim").string();
  const std::vector<std::string> arguments = {
      "nvim",
      "--headless",
      "--clean",
      "--cmd",
      "set rtp^=" + vimFolder,
      "--cmd",
      "let g:zenls_command = '" + test_support::ProgramPath("zenls") + "'",
      "-c",
      "luafile " + (EditorsFolder() / "tests" / "neovim_client.lua").string()};
  const test_support::RunResult run =
      test_support::Run("/usr/bin/env", arguments, dir.path(), {},
                        {{"ZENLS_RESULTS", (dir / "results.txt").string()},
                         {"ZENLS_SOURCE", (dir / "prog.zas").string()},
                         {"ZENLS_FORMATTED_SOURCE", (dir / "good.zas").string()},
                         {"ZENLS_FMT", (dir / "good.fmt").string()},
                         {"XDG_CACHE_HOME", dir.path().string()},
                         {"XDG_STATE_HOME", dir.path().string()},
                         {"XDG_DATA_HOME", dir.path().string()}},
                        180);
  ASSERT_FALSE(run.timedOut);
  ASSERT_TRUE(std::filesystem::exists(dir / "results.txt"))
      << "status " << run.exitStatus << ": " << run.output << run.errors;
  const std::vector<std::string> results = Lines(ReadFile(dir / "results.txt"));
  const std::vector<std::string> expected = {
      "PASS filetype",           "PASS attach", "PASS diagnostics",
      "PASS incremental change", "PASS hover",  "PASS definition",
      "PASS completion",         "PASS rename", "PASS formatting"};
  EXPECT_EQ(results, expected) << run.errors;
}

// What vim's quickfix makes of each kind of line zentar writes with
// ZENTAR_DIAGNOSTICS=gnu, with the errorformat of the compiler file: file, line,
// column, type; the console transcript around them is left out.
TEST(VimCompiler, QuickfixTakesEveryDiagnosticLineAndNothingElse) {
  REQUIRE_TOOL("vim");
  TempDir dir;
  WriteFile(dir / "prog.zas", "LOAD s0, 01\n");
  WriteFile(dir / "output.txt",
            "PASS 4 - Resolving operands\n"
            "\n"
            "ERROR - Label nowhere is not defined.\n"
            "prog.zas:8:6: error: 'nowhere' is not a line label or a 3-digit address\n"
            "prog.zas:12:1: warning: label 'spare' is never used\n"
            "prog.zas:9: error: a line without its column\n"
            "prog.zas: error: disk full while writing prog.vhd (failure 61)\n"
            "prog.zas: note: 812 of 1024 words used (212 free)\n"
            "Please correct and try again.\n");
  const std::string vimFolder = (EditorsFolder() / "vim").string();
  const test_support::RunResult run = test_support::Run(
      "/usr/bin/env",
      {"vim", "-Nes", "-u", "NONE", "-i", "NONE", "-c", "set rtp^=" + vimFolder, "-c",
       "compiler zentar", "-c", "cgetfile output.txt", "-c",
       "call writefile(map(getqflist(), {_, e -> bufname(e.bufnr) . '|' . e.lnum . '|' . e.col . "
       "'|' . e.type . '|' . e.text}), 'entries.txt')",
       "-c", "qa!"},
      dir.path(), {}, {}, 60);
  ASSERT_FALSE(run.timedOut);
  const std::vector<std::string> expected = {
      "prog.zas|8|6|e|'nowhere' is not a line label or a 3-digit address",
      "prog.zas|12|1|w|label 'spare' is never used",
      "prog.zas|9|0|e|a line without its column",
      "prog.zas|0|0|e|disk full while writing prog.vhd (failure 61)",
      "prog.zas|0|0|n|812 of 1024 words used (212 free)",
  };
  EXPECT_EQ(Lines(ReadFile(dir / "entries.txt")), expected) << run.errors << run.output;
  // And :make runs zentar on the file with the diagnostic lines asked for.
  const std::string compiler = ReadFile(EditorsFolder() / "vim" / "compiler" / "zentar.vim");
  EXPECT_NE(compiler.find("makeprg=ZENTAR_DIAGNOSTICS=gnu\\ zentar\\ %:r"), std::string::npos);
}

std::set<std::string> TableWords(bool directives) {
  std::set<std::string> words;
  for (const zenls::MnemonicFacts& facts : zenls::Mnemonics())
    if (facts.directive == directives) words.insert(std::string(facts.mnemonic));
  return words;
}

std::set<std::string> VimKeywords(const std::string& group) {
  std::set<std::string> words;
  const std::string head = "syntax keyword " + group + " ";
  for (const std::string& line :
       Lines(ReadFile(EditorsFolder() / "vim" / "syntax" / "zentar.vim"))) {
    if (!line.starts_with(head)) continue;
    std::istringstream stream(line.substr(head.size()));
    for (std::string word; stream >> word;) words.insert(word);
  }
  return words;
}

// The words of a TextMate rule "(?i)\\b(A|B|C)\\b".
std::set<std::string> GrammarWords(const std::string& rule) {
  const nlohmann::json grammar = nlohmann::json::parse(
      ReadFile(EditorsFolder() / "vscode" / "syntaxes" / "zentar.tmLanguage.json"));
  const std::string match = grammar.at("repository").at(rule).at("match");
  const std::smatch found = [&] {
    std::smatch m;
    std::regex_search(match, m, std::regex(R"(\(([A-Z0-9|]+)\))"));
    return m;
  }();
  std::set<std::string> words;
  std::istringstream stream(found.size() > 1 ? found[1].str() : std::string());
  for (std::string word; std::getline(stream, word, '|');) words.insert(word);
  return words;
}

// The syntax files list the mnemonics and directives themselves; these tests keep them
// in step with the instruction-set table.
TEST(EditorSyntax, MnemonicsAndDirectivesAreTheInstructionSetTables) {
  EXPECT_EQ(VimKeywords("zentarMnemonic"), TableWords(false));
  EXPECT_EQ(VimKeywords("zentarDirective"), TableWords(true));
  EXPECT_EQ(GrammarWords("instruction"), TableWords(false));
  EXPECT_EQ(GrammarWords("directive"), TableWords(true));
}

}  // namespace
}  // namespace zentar
