/*
 * Checks which image files are accepted and how the others are refused. ParseImage is driven from
 * tables of byte strings: the accepting table compares the words, the refusing one pins both the
 * line number and the exact message, so a change of wording in the parser must be made here too.
 * ReadImageFile is run on real files in a temporary folder, for the failures of opening and
 * reading and for its size limit.
 */
#include "zendis/image_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar::zendis {

namespace {

using Words = std::vector<std::uint32_t>;

// `line` brings its own line end, so `count` is also the number of lines in the result.
std::string Repeat(const std::string& line, int count) {
  std::string text;
  for (int index = 0; index < count; ++index) text += line;
  return text;
}

TEST(ParseImage, AcceptsBothFormsAndEveryLineEnd) {
  const struct {
    std::string bytes;
    Words words;
  } cases[] = {
      {"2A000\r\n34000\r\n3FFFF\r\n", {0x2A000, 0x34000, 0x3FFFF}},  // as zentar writes it
      {"2A000\n34000\n", {0x2A000, 0x34000}},
      {"2a000\r\n34000", {0x2A000, 0x34000}},    // lower case; no end on the last line
      {"2A000\r\n34000\n", {0x2A000, 0x34000}},  // mixed line ends
      {"2A000\r\n\x1A", {0x2A000}},              // a final code 26
      {"2A000\x1A", {0x2A000}},                  //
      {"@00000000\r\n2A000\r\n00001\r\n", {0x2A000, 0x00001}},  // .mem
      {"@00000000\r\n", {}},                                    //
      {"", {}},                                                 // no words: every cell empty
      {"\x1A", {}},                                             //
  };
  for (const auto& [bytes, words] : cases) {
    const Image image = ParseImage(bytes);
    // The text after << is evaluated only when the expectation fails, which is when error is set
    // and may be dereferenced. PrintToString escapes control characters, so the CR, LF or code 26
    // that sets a row apart can be seen in the failure.
    EXPECT_FALSE(image.error) << testing::PrintToString(bytes) << ": " << image.error->message;
    EXPECT_EQ(image.words, words) << testing::PrintToString(bytes);
  }
}

TEST(ParseImage, TakesUpTo1024Words) {
  EXPECT_EQ(ParseImage(Repeat("3FFFF\r\n", 1024)).words.size(), 1024U);
  // The start line takes a line but no word: 1025 lines, still 1024 words.
  EXPECT_EQ(ParseImage("@00000000\r\n" + Repeat("3FFFF\r\n", 1024)).words.size(), 1024U);
}

TEST(ParseImage, RefusesAnythingElseAtItsLine) {
  const struct {
    std::string bytes;
    std::int64_t line;
    std::string message;
  } cases[] = {
      {"00000\r\n4FFFF\r\n", 2,
       "'4FFFF' is not an instruction word (five hexadecimal digits, 00000 to 3FFFF)"},
      {"0000\r\n", 1,
       "'0000' is not an instruction word (five hexadecimal digits, 00000 to 3FFFF)"},
      {"000000\r\n", 1,
       "'000000' is not an instruction word (five hexadecimal digits, 00000 to 3FFFF)"},
      {"0000G\r\n", 1,
       "'0000G' is not an instruction word (five hexadecimal digits, 00000 to 3FFFF)"},
      {" 00000\r\n", 1,
       "' 00000' is not an instruction word (five hexadecimal digits, 00000 to 3FFFF)"},
      {"00000\t\n", 1,
       "'00000\\x09' is not an instruction word (five hexadecimal digits, 00000 to 3FFFF)"},
      // a CR alone ends no line, so the old Macintosh line end shows as one long line
      {"00000\r00001\r", 1,
       "'00000\\x0D00001\\x0D' is not an instruction word (five hexadecimal digits, 00000 to "
       "3FFFF)"},
      {"00000\r\n\r\n", 2, "empty line"},
      {"\n00000\n", 1, "empty line"},
      {"@00000010\r\n00000\r\n", 1, "'@00000010' is not the start line @00000000 of a .mem file"},
      {"00000\r\n@00000000\r\n", 2,
       "'@00000000' is not an instruction word (five hexadecimal digits, 00000 to 3FFFF)"},
      {Repeat("00000\r\n", 1025), 1025, "more than 1024 words"},
      {"@00000000\r\n" + Repeat("00000\r\n", 1025), 1026, "more than 1024 words"},
      {"00000\r\n\x1A\r\n", 2, "text after the end-of-file mark (code 26)"},
      {"00000\x1A"
       "00001",
       1, "text after the end-of-file mark (code 26)"},
      {"00000\r\n0000X\r\n\x1A"
       "00001",
       2,  // the first fault in file order
       "'0000X' is not an instruction word (five hexadecimal digits, 00000 to 3FFFF)"},
      {std::string(100, '7'), 1,
       "'7777777777777777777777777777777777777777...' is not an instruction word (five "
       "hexadecimal digits, 00000 to 3FFFF)"},
  };
  for (const auto& [bytes, line, message] : cases) {
    const Image image = ParseImage(bytes);
    // An ASSERT, since the next lines dereference error. It ends the whole test, so the rows after
    // a wrongly accepted one are not tried.
    ASSERT_TRUE(image.error) << testing::PrintToString(bytes);
    EXPECT_EQ(image.error->line, line) << testing::PrintToString(bytes);
    EXPECT_EQ(image.error->message, message) << testing::PrintToString(bytes);
  }
}

TEST(ReadImageFile, ReadsTheFileAndSaysWhyItCannot) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "prog.hex", "2A000\r\n");
  EXPECT_EQ(ReadImageFile((dir / "prog.hex").string()).words, Words{0x2A000});

  const Image missing = ReadImageFile((dir / "absent.hex").string());
  ASSERT_TRUE(missing.error);
  EXPECT_EQ(missing.error->line, 0);
  // The part after the colon is the C library's own wording from strerror.
  EXPECT_EQ(missing.error->message, "cannot read: No such file or directory");

  // On Linux a folder can be opened for reading and only read fails on it, so this covers the
  // error path inside the read loop, while the absent file covers the one after open.
  const Image folder = ReadImageFile(dir.path().string());
  ASSERT_TRUE(folder.error);
  EXPECT_EQ(folder.error->message, "cannot read: Is a directory");
}

TEST(ReadImageFile, ALargeFileIsRefusedAtTheLineThatMakesItTooLarge) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "big.hex", Repeat("00000\r\n", 200000));
  const Image image = ReadImageFile((dir / "big.hex").string());
  ASSERT_TRUE(image.error);
  EXPECT_EQ(image.error->line, 1025);
}

}  // namespace

}  // namespace zentar::zendis
