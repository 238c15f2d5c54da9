#include "zenls/text_positions.h"

#include <gtest/gtest.h>

namespace zentar::zenls {
namespace {

// "é" is two bytes and one UTF-16 unit, "𝄞" (U+1D11E) four bytes and two units.
constexpr std::string_view kLine =
    "a\xC3\xA9"
    "b\xF0\x9D\x84\x9E"
    "c";

TEST(TextPositions, ColumnsAndUtf16OffsetsOfEachCharacter) {
  struct Case {
    long column;  // from 1, as the analysis counts
    long utf16;   // from 0, as the protocol counts
    std::size_t byte;
  };
  const Case cases[] = {{1, 0, 0}, {2, 1, 1}, {3, 2, 3}, {4, 3, 4}, {5, 5, 8}, {6, 6, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(Utf16FromColumn(kLine, c.column), c.utf16);
    EXPECT_EQ(ColumnFromUtf16(kLine, c.utf16), c.column);
    EXPECT_EQ(ByteFromUtf16(kLine, c.utf16), c.byte);
    EXPECT_EQ(ByteFromColumn(kLine, c.column), c.byte);
  }
  EXPECT_EQ(Utf16Length(kLine), 6);
  // The second unit of the pair belongs to the same character; past the end is the end.
  EXPECT_EQ(ColumnFromUtf16(kLine, 4), 4);
  EXPECT_EQ(Utf16FromColumn(kLine, 40), 6);
  EXPECT_EQ(ByteFromUtf16(kLine, 40), kLine.size());
}

TEST(TextPositions, StrayBytesCountOnceEach) {
  // A lead byte without its continuation and a lone continuation byte.
  constexpr std::string_view broken =
      "\xC3"
      "a\x80"
      "b";
  EXPECT_EQ(Utf16Length(broken), 4);
  EXPECT_EQ(ByteFromColumn(broken, 4), 3U);
}

TEST(LineIndex, LinesEndAtCrLfCrOrLfAndTheFirstEndIsTheDocumentsOwn) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> lines;
    std::string_view lineEnd;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b", ""}, "\r\n"},   {"a\nb", {"a", "b"}, "\n"},
      {"a\rb\n\nc", {"a", "b", "", "c"}, "\r"}, {"", {""}, "\n"},
      {"a\r\r\nb", {"a", "", "b"}, "\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    const LineIndex index(c.text);
    ASSERT_EQ(index.LineCount(), static_cast<long>(c.lines.size()));
    for (long line = 0; line < index.LineCount(); ++line)
      EXPECT_EQ(index.Line(c.text, line), c.lines[static_cast<std::size_t>(line)]);
    EXPECT_EQ(index.LineEnd(c.text), c.lineEnd);
    EXPECT_EQ(index.Line(c.text, index.LineCount()), "");
    EXPECT_EQ(index.Line(c.text, -1), "");
  }
}

}  // namespace
}  // namespace zentar::zenls
