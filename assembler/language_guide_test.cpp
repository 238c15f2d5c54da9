// The language guide's examples are what the assembler does: every block of assembler
// source in docs/language.md is assembled, and each word it states with "=> AAA WWWWW"
// must stand at that address of the .hex file.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "assembler/zentar_run_test_support.h"

namespace zentar::assembler {

namespace {

// Returns the text between each opening fence marked zas and the next closing fence, without the
// fences. An opening fence that is never closed ends the search.
std::vector<std::string> SourceBlocks(const std::string& guide) {
  std::vector<std::string> blocks;
  const std::string opening = "```zas\n";
  for (auto start = guide.find(opening); start != std::string::npos;
       start = guide.find(opening, start)) {
    start += opening.size();
    const auto end = guide.find("\n```", start);
    if (end == std::string::npos) break;
    // The + 1 keeps the line end before the closing fence, so the last source line is complete.
    blocks.push_back(guide.substr(start, end - start + 1));
    start = end;
  }
  return blocks;
}

std::vector<std::string> HexWords(const std::string& hex) {
  std::vector<std::string> words;
  std::istringstream lines(hex);
  for (std::string line; std::getline(lines, line);) {
    // std::getline takes off only the LF; a CR left behind would keep a word from matching.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    words.push_back(line);
  }
  return words;
}

TEST(LanguageGuide, EveryExampleAssemblesToTheWordsItStates) {
  const std::string guide =
      test_support::ReadFile(test_support::SourceRoot() / "docs" / "language.md");
  const std::vector<std::string> blocks = SourceBlocks(guide);
  // Without this floor, a guide whose fences had changed would yield no blocks and the test would
  // pass without checking anything.
  ASSERT_GE(blocks.size(), 5u) << "the guide's examples were not found";
  // The first digit of the address stops at 3, so the highest match is 3FF, or 1023. With the size
  // of 1024 asserted below, a stated address can index `words` directly.
  const std::regex stated("=> ([0-3][0-9A-F]{2}) ([0-3][0-9A-F]{4})");
  for (const std::string& block : blocks) {
    SCOPED_TRACE(block);
    zentar_run::Outcome outcome;
    zentar_run::RunOn(outcome, block, true);
    ASSERT_EQ(outcome.run.exitStatus, 0) << outcome.run.output;
    const std::vector<std::string> words = HexWords(outcome.File("prog.hex"));
    ASSERT_EQ(words.size(), 1024u);
    int checked = 0;
    for (auto match = std::sregex_iterator(block.begin(), block.end(), stated);
         match != std::sregex_iterator(); ++match, ++checked) {
      const std::size_t address = std::stoul((*match)[1].str(), nullptr, 16);
      EXPECT_EQ(words[address], (*match)[2].str()) << "at address " << (*match)[1].str();
    }
    // Catches a block whose "=>" notes no longer fit the pattern and would otherwise pass
    // unchecked.
    EXPECT_GT(checked, 0) << "an example that states no word";
  }
}

}  // namespace

}  // namespace zentar::assembler
