#include "common/editor_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar {

namespace {

// Each non-empty line of `bytes` with the editor line it stands on.
std::vector<std::pair<std::string, long>> NumberedLines(const std::string& bytes) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "input.txt", bytes);
  TextReader reader((dir / "input.txt").string());
  EditorLineCounter counter;
  std::vector<std::pair<std::string, long>> lines;
  do {
    LineEnd ended;
    std::string line = ReadTextLine(reader, TabHandling::TabsToSpaces, &ended);
    const long number = counter.Count(line.empty(), ended);
    if (!line.empty()) lines.emplace_back(std::move(line), number);
  } while (!reader.AtEnd());
  return lines;
}

using Numbered = std::vector<std::pair<std::string, long>>;

TEST(EditorLineCounter, CountsEachLineEndAsAnEditorDoes) {
  const struct {
    std::string bytes;
    Numbered expected;
  } cases[] = {
      {"A\nB\nC", {{"A", 1}, {"B", 2}, {"C", 3}}},
      {"A\r\nB\r\nC\r\n", {{"A", 1}, {"B", 2}, {"C", 3}}},
      {"A\rB\rC", {{"A", 1}, {"B", 2}, {"C", 3}}},
      {"A\r\n\r\nB", {{"A", 1}, {"B", 3}}},  // an empty CR LF line still counts
      {"A\r\rB", {{"A", 1}, {"B", 3}}},
      {"A\n\rB", {{"A", 1}, {"B", 3}}},  // LF CR is two line ends, not one pair
      {"A\r\r\nB", {{"A", 1}, {"B", 3}}},
      {"A\nB\r\nC\rD", {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}}},  // mixed
      {"\n\n\nA", {{"A", 4}}},
      {" \t\nA", {{"  ", 1}, {"A", 2}}},  // a blank line is a line too
  };
  for (const auto& c : cases) EXPECT_EQ(NumberedLines(c.bytes), c.expected) << c.bytes;
}

// The reader fills a buffer of 64 KiB; a CR LF pair cut by its edge is still one line end.
TEST(EditorLineCounter, PairSplitAcrossTheReadBuffer) {
  for (std::size_t length : {65534u, 65535u, 65536u}) {
    const std::string first(length, 'x');
    const auto lines = NumberedLines(first + "\r\nB\r\nC");
    ASSERT_EQ(lines.size(), 3u) << length;
    EXPECT_EQ(lines[1], (std::pair<std::string, long>{"B", 2})) << length;
    EXPECT_EQ(lines[2], (std::pair<std::string, long>{"C", 3})) << length;
  }
}

TEST(EditorLineCounter, ManyLinesAndLongLines) {
  std::string bytes;
  const char* ends[] = {"\r\n", "\r", "\n"};
  // Some lines empty; none right after a CR and ended by LF, which would make a pair.
  for (int line = 1; line <= 200000; ++line)
    bytes.append(line % 7 == 0 && line % 3 != 2 ? "" : "x").append(ends[line % 3]);
  bytes += std::string(3 << 20, 'y') + "\r\nlast";
  const auto lines = NumberedLines(bytes);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[lines.size() - 2].second, 200001);
  EXPECT_EQ(lines.back(), (std::pair<std::string, long>{"last", 200002}));
  EXPECT_EQ(lines[5].second, 6);
  EXPECT_EQ(lines[6].second, 8);  // line 7 is empty
}

}  // namespace

}  // namespace zentar
