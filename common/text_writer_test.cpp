#include "common/text_writer.h"

#include <gtest/gtest.h>

#include "common/failure.h"
#include "tests/support/test_support.h"

namespace zentar {

namespace {

TEST(TextWriter, EndsEveryLineWithCrLfAndKeepsLongLinesWhole) {
  test_support::TempDir dir;
  const std::string longLine(200'000, 'q');
  {
    TextWriter writer((dir / "out.txt").string());
    writer.WriteLine("first");
    writer.WriteText("  part");
    writer.WriteLine(";rest");
    writer.WriteLine(longLine);
    writer.WriteLine("");
    writer.Close();
  }
  EXPECT_EQ(test_support::ReadFile(dir / "out.txt"),
            "first\r\n  part;rest\r\n" + longLine + "\r\n\r\n");
}

TEST(TextWriter, KeepsWhatWasWrittenWhenLeftWithoutClose) {
  test_support::TempDir dir;
  {
    TextWriter writer((dir / "out.txt").string());
    writer.WriteLine("kept");
  }
  EXPECT_EQ(test_support::ReadFile(dir / "out.txt"), "kept\r\n");
}

TEST(TextWriter, ReplacesAnExistingFile) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "out.txt", "old contents that are longer");
  TextWriter writer((dir / "out.txt").string());
  writer.WriteLine("new");
  writer.Close();
  EXPECT_EQ(test_support::ReadFile(dir / "out.txt"), "new\r\n");
}

TEST(TextWriter, DiskFullIsFailure61) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not available";
  TextWriter writer("/dev/full");
  writer.WriteLine("x");
  try {
    writer.Close();
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failed) {
    EXPECT_EQ(failed.number, failure::kDiskFull);
  }
}

}  // namespace

}  // namespace zentar
