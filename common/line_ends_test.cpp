#include "common/line_ends.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/every_line.h"

namespace zentar {

namespace {

// The ends of the lines from `first` on, each line starting after the last one's end.
std::vector<std::size_t> EndsFound(const std::string& text, std::size_t first = 0) {
  LineEndFinder finder(text, first);
  std::vector<std::size_t> ends;
  for (std::size_t at = first; at < text.size(); at = ends.back() + 1)
    ends.push_back(finder.EndOfLineAt(at));
  return ends;
}

// The same worked out byte by byte.
std::vector<std::size_t> EndsByEachByte(const std::string& text, std::size_t first = 0) {
  std::vector<std::size_t> ends;
  for (std::size_t at = first; at < text.size(); at = ends.back() + 1) {
    std::size_t end = at;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    ends.push_back(end);
  }
  return ends;
}

// Every text of up to 7 characters from "a", CR and LF, read from every place on: the
// kept CR is found again once a line starts past it, and an LF after it is still seen.
TEST(LineEndFinder, FindsEveryLineEndOfEveryShortText) {
  test_support::ForEveryLine("a\r\n", 0, 7, [](std::string_view view) {
    const std::string text(view);
    for (std::size_t first = 0; first <= text.size(); ++first)
      ASSERT_EQ(EndsFound(text, first), EndsByEachByte(text, first))
          << "text of " << text.size() << " from " << first;
  });
}

// A text of lone CRs, or of lone LFs, is read in time linear in its length: with a search
// for the other kind through the rest of the text on every line, two million lines take
// minutes. The bound leaves a wide margin for a slow or loaded machine.
TEST(LineEndFinder, ReadsLongTextsOfOneKindOfLineEndInLinearTime) {
  for (const char lineEnd : {'\r', '\n'}) {
    const std::string text(2'000'000, lineEnd);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::size_t> ends = EndsFound(text);
    const auto taken = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(ends.size(), text.size());
    EXPECT_EQ(ends.back(), text.size() - 1);
    EXPECT_LT(taken, std::chrono::seconds(10)) << static_cast<int>(lineEnd);
  }
}

}  // namespace

}  // namespace zentar
