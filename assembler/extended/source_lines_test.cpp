#include "assembler/extended/source_lines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace zentar::assembler::extended {

namespace {

std::vector<std::string> Shown(const std::vector<NumberedLine>& lines) {
  std::vector<std::string> shown;
  for (const NumberedLine& line : lines)
    shown.push_back(line.text + "@" + std::to_string(line.line));
  return shown;
}

TEST(NonBlankLines, NumberedAsAnEditorNumbersThem) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb\n", {"a@1", "b@2"}},
      {"a\r\nb", {"a@1", "b@2"}},
      {"a\rb\r", {"a@1", "b@2"}},
      {"a\r\n\rb\n\r\nc", {"a@1", "b@3", "c@5"}},
      {"\xEF\xBB\xBF \t a\tb \t\n\x1A"
       "c\n",
       {"a b@1"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(NonBlankLines(c.text)), c.lines) << c.text;
}

TEST(OptsIn, OnlyTheMarkerAsTheFirstLineOptsIn) {
  const struct {
    std::string text;
    bool optsIn;
  } cases[] = {
      {";@zentar extended", true},
      {";@zentar extended\nLOAD s0, 01\n", true},
      {";@zentar extended\rLOAD s0, 01\n", true},
      {";@zentar extended\r\nLOAD s0, 01\r\n", true},
      {"\xEF\xBB\xBF \t;@zentar extended \t\r", true},
      {";@zentar extended x\n", false},
      {"\n;@zentar extended\n", false},
      {"LOAD s0, 01\r;@zentar extended\n", false},
      {";@ZENTAR EXTENDED\n", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(OptsIn(c.text), c.optsIn) << c.text;
}

// A text of lone CRs is read in time linear in its length; a search for LF through the
// rest of the text on every line takes minutes on this one. The bound leaves a wide
// margin for a slow or loaded machine.
TEST(NonBlankLines, ReadsATextOfLoneCarriageReturnsInLinearTime) {
  const std::string text = std::string(2'000'000, '\r') + "a";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Shown(NonBlankLines(text)), std::vector<std::string>{"a@2000001"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace

}  // namespace zentar::assembler::extended
