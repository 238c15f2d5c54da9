#include "scanload/image_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar::scanload {

namespace {

ImageWords ReadImageText(const std::string& bytes) {
  test_support::TempDir work;
  test_support::WriteFile(work / "image.hex", bytes);
  TextReader image((work / "image.hex").string());
  return ReadImageWords(image);
}

TEST(ImageWordsTest, InstructionWords) {
  for (const char* good : {"00000", "3FFFF", "3a5c7", "1abCD", "2F0e9"})
    EXPECT_TRUE(IsInstructionWord(good)) << good;
  for (const char* bad : {"", "0000", "000000", "40000", "F0000", "0ABCG", "0AB D", "-1234",
                          "+1234", "0x123", "3FFF\r"})
    EXPECT_FALSE(IsInstructionWord(bad)) << bad;
}

struct GoodImage {
  const char* bytes;
  std::vector<std::string> words;
};

TEST(ImageWordsTest, BlanksOfEveryKindSeparateWords) {
  const GoodImage cases[] = {
      {"", {}},
      {"\r\n \t", {}},
      {"3A5C7\r\n00000\r\n", {"3A5C7", "00000"}},
      {"3a5c7 00001\t00002\v00003\f00004\r00005\n00006",
       {"3a5c7", "00001", "00002", "00003", "00004", "00005", "00006"}},
      // Code 26 ends a DOS text file: what follows is not part of the image.
      {"00001\r\n00002\r\n\x1a"
       "garbage",
       {"00001", "00002"}},
      // A byte-order mark at the very start is skipped.
      {"\xEF\xBB\xBF"
       "3A5C7\r\n00000\r\n",
       {"3A5C7", "00000"}},
      {"\xEF\xBB\xBF", {}},
  };
  for (const GoodImage& c : cases) {
    const ImageWords image = ReadImageText(c.bytes);
    EXPECT_FALSE(image.bad) << c.bytes;
    EXPECT_EQ(image.words, c.words) << c.bytes;
  }
}

struct BadImage {
  std::string bytes;
  std::int64_t number;
  std::string shown;
};

TEST(ImageWordsTest, FirstBadTokenIsNamed) {
  const BadImage cases[] = {
      {"00000\r\n4ABCD\r\n00000\r\n", 2, "4ABCD"},
      {"0ABC", 1, "0ABC"},
      {"00000 0ABCDE", 2, "0ABCDE"},
      {"0ABCG 1.5", 1, "0ABCG"},
      {"12345 x 0", 2, "x"},
      // Anywhere else, or cut short, it is part of a token.
      {"00000 \xEF\xBB\xBF"
       "00000",
       2,
       "\xEF\xBB\xBF"
       "00000"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "00000",
       1,
       "\xEF\xBB\xBF"
       "00000"},
      {"\xEF\xBB"
       "00000",
       1,
       "\xEF\xBB"
       "00000"},
      {std::string(80, 'z'), 1, std::string(80, 'z')},
      // Very long tokens are shown by their start only.
      {"00000 " + std::string(100000, '7') + " 00000", 2, std::string(80, '7') + "..."},
  };
  for (const BadImage& c : cases) {
    const ImageWords image = ReadImageText(c.bytes);
    ASSERT_TRUE(image.bad) << c.bytes;
    EXPECT_EQ(image.bad->number, c.number) << c.bytes.substr(0, 40);
    EXPECT_EQ(image.bad->shown, c.shown) << c.bytes.substr(0, 40);
  }
}

// The memory holds 1024 words: the 1025th ends the reading as too many, before any bad
// token after it; a bad token up to there is still found.
TEST(ImageWordsTest, ReadingStopsAtTheWordBeyondMemory) {
  std::string full;
  for (int word = 0; word < 1024; ++word) full += "2ABCD\r\n";
  const ImageWords fullImage = ReadImageText(full);
  EXPECT_FALSE(fullImage.bad);
  EXPECT_FALSE(fullImage.tooMany);
  EXPECT_EQ(fullImage.words.size(), kImageWords);

  const ImageWords longImage = ReadImageText(full + "2ABCD\r\n2ABCDE\r\n");
  EXPECT_FALSE(longImage.bad);
  EXPECT_TRUE(longImage.tooMany);
  EXPECT_EQ(longImage.words.size(), kImageWords);

  const ImageWords badLast = ReadImageText(full.substr(0, full.size() - 7) + "2ABCDE\r\n2ABCD");
  ASSERT_TRUE(badLast.bad);
  EXPECT_EQ(badLast.bad->number, 1024);
  EXPECT_FALSE(badLast.tooMany);

  for (const std::string blank : {"", " \r\n\t\r\n"}) {
    const ImageWords none = ReadImageText(blank);
    EXPECT_TRUE(none.words.empty() && !none.bad && !none.tooMany);
  }
}

// A bad token that goes on forever must not keep the program reading.
TEST(ImageWordsTest, EndlessTokenStopsEarly) {
  TextReader image("/dev/zero");
  const ImageWords words = ReadImageWords(image);
  ASSERT_TRUE(words.bad);
  EXPECT_EQ(words.bad->number, 1);
  EXPECT_EQ(words.bad->shown, std::string(80, '\0') + "...");
}

}  // namespace

}  // namespace zentar::scanload
