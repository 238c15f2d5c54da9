#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "common/failure.h"
#include "tests/support/test_support.h"

namespace zentar {

namespace {

// All lines of `bytes`, read the way the programs read: a line, then the end test.
std::vector<std::string> LinesOf(const std::string& bytes, TabHandling tabs) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "input.txt", bytes);
  TextReader reader((dir / "input.txt").string());
  std::vector<std::string> lines;
  do {
    lines.push_back(ReadTextLine(reader, tabs));
  } while (!reader.AtEnd());
  return lines;
}

using Lines = std::vector<std::string>;

// A line the buffer holds whole with its line end and without a TAB is found where it
// stands; any other is left to ReadTextLine.
TEST(FindBufferedLine, FindsOnlyAWholeLineWithoutTabs) {
  const struct {
    std::string bytes;
    bool found;
    std::string text;
    LineEnd ended;
  } cases[] = {
      {"ab\r\ncd", true, "ab", LineEnd::CarriageReturn},
      {"ab\ncd", true, "ab", LineEnd::LineFeed},
      {"\nx", true, "", LineEnd::LineFeed},
      {"a\tb\n", false, "", LineEnd::EndOfFile},
      {"abc", false, "", LineEnd::EndOfFile},  // its end may still be to come
      {"", false, "", LineEnd::EndOfFile},
  };
  for (const auto& c : cases) {
    test_support::TempDir dir;
    test_support::WriteFile(dir / "input.txt", c.bytes);
    TextReader reader((dir / "input.txt").string());
    const std::optional<BufferedLine> line = FindBufferedLine(reader);
    ASSERT_EQ(line.has_value(), c.found) << c.bytes;
    if (!line) continue;
    EXPECT_EQ(line->text, c.text) << c.bytes;
    EXPECT_EQ(line->ended, c.ended) << c.bytes;
    reader.Consume(line->length);
    EXPECT_EQ(ReadUpTo(reader, ""), c.bytes.substr(c.text.size() + 1)) << c.bytes;
  }
}

TEST(ReadCharacters, ReadsThatManyAcrossTheBufferWithTabsMadeBlanks) {
  test_support::TempDir dir;
  const std::string bytes = std::string(70000, 'x') + "\t" + std::string(10, 'y');
  test_support::WriteFile(dir / "input.txt", bytes);
  TextReader reader((dir / "input.txt").string());
  EXPECT_EQ(ReadCharacters(reader, 70005, TabHandling::TabsToSpaces),
            std::string(70000, 'x') + " yyyy");
  EXPECT_EQ(ReadCharacters(reader, 100, TabHandling::KeepTabs), std::string(6, 'y'))
      << "fewer at the end of the file";
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ReadTextLine, CutsAtEachCrAndLf) {
  const struct {
    std::string bytes;
    Lines expected;
  } cases[] = {
      {"A\r\nB", {"A", "", "B"}},  // a CR LF pair ends a line, then yields an empty one
      {"A\nB", {"A", "B"}},        // last line without line end
      {"A\rB\r", {"A", "B"}},      // CR alone
      {"A\n", {"A"}},              // the end test after the line end finds nothing left
      {"\n\n", {"", ""}},          //
      {"A\nB\x1A"
       "C\nD",
       {"A", "B"}},      // code 26 ends the file
      {"A\x1A", {"A"}},  //
  };
  for (const auto& [bytes, expected] : cases)
    EXPECT_EQ(LinesOf(bytes, TabHandling::KeepTabs), expected) << testing::PrintToString(bytes);
}

// The mark ends the text also when more than a 64 KiB read buffer of text follows it,
// whether the mark stands in the first buffer or a later one.
TEST(ReadTextLine, Code26EndsTheTextBeforeMoreThanABufferOfText) {
  const std::string after(70000, 'C');
  const std::string longLine(70000, 'A');
  EXPECT_EQ(LinesOf("A\n\x1A" + after + "\nD\n", TabHandling::KeepTabs), (Lines{"A"}));
  EXPECT_EQ(LinesOf(longLine + "\x1A" + after + "\nD\n", TabHandling::KeepTabs), (Lines{longLine}));
}

TEST(ReadTextLine, SkipsAByteOrderMarkOnlyAtTheVeryStart) {
  const std::string mark = "\xEF\xBB\xBF";
  const struct {
    std::string bytes;
    Lines expected;
  } cases[] = {
      {mark + "LOAD\nB", {"LOAD", "B"}},
      {mark + "\r\n", {"", ""}},
      {"A\n" + mark + "B", {"A", mark + "B"}},  // further on it is text
      {" " + mark + "A", {" " + mark + "A"}},
      {mark + mark + "A", {mark + "A"}},                     // one mark only
      {mark.substr(0, 2) + "A", {mark.substr(0, 2) + "A"}},  // not a whole mark
  };
  for (const auto& [bytes, expected] : cases)
    EXPECT_EQ(LinesOf(bytes, TabHandling::KeepTabs), expected) << testing::PrintToString(bytes);
  // A file of the mark alone has no text: the first read runs past its end.
  EXPECT_THROW(LinesOf(mark, TabHandling::KeepTabs), Failure);
}

// A pipe hands the mark over byte by byte when the writer writes it so.
TEST(ReadTextLine, SkipsAByteOrderMarkThatArrivesInPieces) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::thread writer([writeEnd = ends[1]] {
    for (const std::string_view piece : {"\xEF", "\xBB",
                                         "\xBF"
                                         "LOAD\n"}) {
      EXPECT_EQ(::write(writeEnd, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(writeEnd);
  });
  {
    TextReader reader("/proc/self/fd/" + std::to_string(ends[0]));
    EXPECT_EQ(ReadTextLine(reader, TabHandling::KeepTabs), "LOAD");
  }
  writer.join();
  ::close(ends[0]);
}

TEST(ReadTextLine, TurnsTabsIntoSpacesOnlyWhenAsked) {
  EXPECT_EQ(LinesOf("LOAD\ts0\r\n", TabHandling::TabsToSpaces), (Lines{"LOAD s0", ""}));
  EXPECT_EQ(LinesOf("LOAD\ts0\r\n", TabHandling::KeepTabs), (Lines{"LOAD\ts0", ""}));
}

TEST(ReadTextLine, ReadingPastTheEndIsFailure62) {
  for (const std::string& bytes : {std::string(), std::string("\x1A"),
                                   std::string("\x1A"
                                               "abc")}) {
    test_support::TempDir dir;
    test_support::WriteFile(dir / "input.txt", bytes);
    TextReader reader((dir / "input.txt").string());
    EXPECT_TRUE(reader.AtEnd());
    try {
      ReadTextLine(reader, TabHandling::KeepTabs);
      ADD_FAILURE() << "no failure for " << testing::PrintToString(bytes);
    } catch (const Failure& failed) {
      EXPECT_EQ(failed.number, failure::kInputPastEnd);
    }
  }
}

TEST(ReadTextLine, HasNoLineLengthLimitAcrossBufferRefills) {
  const std::string longLine(3'000'000, 'x');
  EXPECT_EQ(LinesOf(longLine + "\nend", TabHandling::KeepTabs), (Lines{longLine, "end"}));
  // A CR LF pair split across two buffer fills still gives the same lines.
  const std::string padded(65535, 'y');
  EXPECT_EQ(LinesOf(padded + "\r\nz", TabHandling::KeepTabs), (Lines{padded, "", "z"}));
}

// Lines of many lengths, so that the buffer's end cuts them in every place, and the rest
// of a cut line read on behind it: every line arrives whole, and an end mark or the end of
// the file in that rest ends the text there.
TEST(ReadTextLine, LinesCutByTheBufferEndArriveWhole) {
  Lines expected;
  std::string bytes;
  for (std::size_t number = 0; bytes.size() < 400'000; ++number) {
    expected.push_back(std::string(number % 293, static_cast<char>('a' + number % 26)));
    bytes += expected.back() + (number % 3 == 0 ? "\n" : "\r");
  }
  EXPECT_TRUE(LinesOf(bytes, TabHandling::KeepTabs) == expected);

  const std::string first(65530, 'A');
  const struct {
    std::string bytes;
    Lines expected;
  } cases[] = {
      {first + "\n" + std::string(10, 'B') + "\x1A" + "C\n", {first, std::string(10, 'B')}},
      {first + "\n" + std::string(10, 'B'), {first, std::string(10, 'B')}},
      {first + "\n" + std::string(100, 'B') + "\n\x1A", {first, std::string(100, 'B')}},
  };
  for (const auto& [input, lines] : cases)
    EXPECT_TRUE(LinesOf(input, TabHandling::KeepTabs) == lines) << input.size() << " bytes";
}

// A line longer than the buffer is held in a string of its own size, not in one that grew
// by doubling (up to three times the line while it moves); the lines after it, and an
// end mark that cuts it, read as before the measuring.
TEST(ReadTextLine, HoldsALongLineAtItsOwnSize) {
  const std::size_t buffer = 1 << 16;
  const std::string tail = "\r\n" + std::string(buffer - 3, 'b') + "\nc";
  const struct {
    std::string bytes;
    Lines expected;
  } cases[] = {
      {std::string(5 * buffer + 17, 'a') + tail,
       {std::string(5 * buffer + 17, 'a'), "", std::string(buffer - 3, 'b'), "c"}},
      {std::string(buffer, 'a') + "\r" + std::string(buffer, 'd'),
       {std::string(buffer, 'a'), std::string(buffer, 'd')}},
      {std::string(3 * buffer, 'a') + "\x1A" + "more\n", {std::string(3 * buffer, 'a')}},
  };
  for (const auto& [bytes, expected] : cases) {
    test_support::TempDir dir;
    test_support::WriteFile(dir / "input.txt", bytes);
    TextReader reader((dir / "input.txt").string());
    Lines lines;
    do {
      lines.push_back(ReadTextLine(reader, TabHandling::KeepTabs));
      EXPECT_LE(lines.back().capacity(), std::max<std::size_t>(lines.back().size(), 30));
    } while (!reader.AtEnd());
    EXPECT_TRUE(lines == expected) << "case of " << bytes.size() << " bytes";
  }
}

TEST(TextReader, OpeningFailuresCarryTheirNumbers) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "afile", "a regular file");
  const struct {
    std::string path;
    int number;
  } cases[] = {
      {(dir / "missing.zas").string(), failure::kFileNotFound},
      {(dir / "nodir" / "missing.zas").string(), failure::kPathNotFound},
      {(dir / "afile" / "prog").string(), failure::kPathNotFound},  // ENOTDIR: through a file
      {dir.path().string(), failure::kAccessError},  // a directory is not a readable file
      {(dir / std::string(300, 'n')).string(), failure::kBadFileName},
  };
  for (const auto& [path, number] : cases) {
    try {
      TextReader reader(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const Failure& failed) {
      EXPECT_EQ(failed.number, number) << path;
    }
  }
}

}  // namespace

}  // namespace zentar
