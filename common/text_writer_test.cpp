/*
 * Runs TextWriter against real files and devices and checks the bytes, the folder entries and the
 * failure numbers that result. Regular cases work in a temporary folder of their own, and listing
 * that folder afterwards shows whether a temporary stayed behind. Where a writer is abandoned and
 * the folder then checked, the writer sits in an inner scope, because its destructor must run
 * before the listing. Texts far longer than the buffer force writes before Close, while short ones
 * reach the file only at Close, so both paths are covered.
 */
#include "common/text_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "common/failure.h"
#include "common/temporary_files.h"
#include "tests/support/test_support.h"

namespace zentar {

namespace {

namespace fs = std::filesystem;

// The names left in `dir`, so that a stray temporary shows.
std::vector<std::string> EntriesOf(const test_support::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives entries in no set order, so they are sorted to compare equal to a
  // written-out list.
  std::sort(names.begin(), names.end());
  return names;
}

using Names = std::vector<std::string>;

TEST(TextWriter, EndsEveryLineWithCrLfAndKeepsLongLinesWhole) {
  test_support::TempDir dir;
  // Longer than the writer's buffer, so this one line cannot be held whole before it is written.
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
  // WriteText adds no line end, so the two middle pieces join into one line. The final CR LF comes
  // from the empty WriteLine.
  EXPECT_EQ(test_support::ReadFile(dir / "out.txt"),
            "first\r\n  part;rest\r\n" + longLine + "\r\n\r\n");
  EXPECT_EQ(EntriesOf(dir), Names{"out.txt"});
}

// A text made in place goes into the buffer when it has room, through the writes
// otherwise (here, one longer than the buffer), and the file holds it the same.
TEST(TextWriter, WritesATextMadeInPlaceWithOrWithoutRoom) {
  test_support::TempDir dir;
  const std::string path = (dir / "made.txt").string();
  const std::string longPiece(100000, 'L');
  {
    TextWriter writer(path);
    // The inner lambda holds its piece by reference. A literal's temporary string lives only to
    // the end of the full statement, so make's result must be used within the WriteMade call and
    // not stored.
    const auto make = [&](const std::string& piece) {
      return [&](const auto& put) {
        put("<");
        put(piece);
        put(">");
      };
    };
    // The size is an upper bound, not an exact count: "<short>" takes 7 of the 10 characters
    // announced.
    writer.WriteMade(10, make("short"));
    // The added 2 covers the angle brackets, 100,002 characters in all.
    writer.WriteMade(longPiece.size() + 2, make(longPiece));
    writer.WriteMade(10, make("end"));
    writer.Close();
  }
  EXPECT_EQ(test_support::ReadFile(path), "<short><" + longPiece + "><end>");
}

TEST(TextWriterDeathTest, TextMadePastTheBufferEndsTheRun) {
  test_support::TempDir dir;
  TextWriter writer((dir / "past.txt").string());
  char* room = writer.Room(1);
  ASSERT_NE(room, nullptr);
  // The end passed lies 131,072 bytes past the start of the room, beyond the buffer. The statement
  // runs in a child process, so this process and its writer go on.
  EXPECT_DEATH(writer.Filled(room + (1 << 17)), "");
}

TEST(TextWriter, TheNameAppearsOnlyAtClose) {
  test_support::TempDir dir;
  TextWriter writer((dir / "out.txt").string());
  writer.WriteLine(std::string(100'000, 'x'));  // past the buffer: written out already
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
  writer.Close();
  // The 100,000 characters and their CR LF.
  EXPECT_EQ(fs::file_size(dir / "out.txt"), 100'002u);
}

// Abandoning the writer after part of the text has already been written out must undo everything,
// both with no earlier file and with one to preserve.
TEST(TextWriter, LeftWithoutCloseLeavesNoFileAndAnEarlierOneAsItWas) {
  for (const bool earlier : {false, true}) {
    test_support::TempDir dir;
    if (earlier) test_support::WriteFile(dir / "out.txt", "earlier\r\n");
    {
      TextWriter writer((dir / "out.txt").string());
      writer.WriteLine(std::string(100'000, 'x'));
    }
    if (earlier) {
      EXPECT_EQ(test_support::ReadFile(dir / "out.txt"), "earlier\r\n");
    }
    EXPECT_EQ(EntriesOf(dir), earlier ? Names{"out.txt"} : Names{}) << "earlier file " << earlier;
  }
}

TEST(TextWriter, ReplacesAnExistingFileAndASymlinkWithoutFollowingIt) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "out.txt", "old contents that are longer");
  test_support::WriteFile(dir / "target.txt", "the user's file");
  // The link's target is relative to the link's own folder, so it resolves whatever the current
  // directory is.
  fs::create_symlink("target.txt", dir / "link.txt");
  for (const char* name : {"out.txt", "link.txt"}) {
    TextWriter writer((dir / name).string());
    writer.WriteLine("new");
    writer.Close();
    EXPECT_EQ(test_support::ReadFile(dir / name), "new\r\n");
  }
  // The link itself gave way to a regular file, which is why the file it pointed to still has its
  // old text.
  EXPECT_FALSE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(test_support::ReadFile(dir / "target.txt"), "the user's file");
}

TEST(TextWriter, NamesThatCannotBeWrittenFailAtOnceWithTheirNumbers) {
  test_support::TempDir dir;
  fs::create_directory(dir / "folder");
  const struct {
    std::string name;
    int number;
  } cases[] = {
      {"folder", failure::kAccessError},            // a folder where the file would go
      {"missing/out.txt", failure::kPathNotFound},  // a folder that is not there
      {std::string(300, 'n'), failure::kBadFileName},
  };
  for (const auto& test : cases) {
    try {
      // The constructor alone must throw; nothing is written or closed here.
      TextWriter writer((dir / test.name).string());
      ADD_FAILURE() << test.name << ": no failure";
    } catch (const Failure& failed) {
      EXPECT_EQ(failed.number, test.number) << test.name;
    }
  }
  // The failed attempts left no temporary either.
  EXPECT_EQ(EntriesOf(dir), Names{"folder"});
}

TEST(TextWriter, LeftWithoutCloseKeptIfEmptyOnlyWhenNothingWasWritten) {
  for (const bool written : {false, true}) {
    test_support::TempDir dir;
    {
      TextWriter writer((dir / "out.txt").string(), Unfinished::KeptIfEmpty);
      // An empty line still writes its CR LF, so it counts as written and the file must go.
      if (written) writer.WriteLine("");
    }
    EXPECT_EQ(EntriesOf(dir), written ? Names{} : Names{"out.txt"}) << "written " << written;
  }
}

// A device keeps its place: writing goes to it, as the user asked.
TEST(TextWriter, WritesADeviceDirectlyAndAFullOneIsFailure61) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not available";
  test_support::TempDir dir;
  fs::create_symlink("/dev/full", dir / "out.txt");
  for (const std::string& path : {std::string("/dev/full"), (dir / "out.txt").string()}) {
    TextWriter writer(path);
    // The three bytes stay in the buffer, so the device refuses them only at Close. This call
    // stands outside the try, so a failure here would fail the test instead of passing for the
    // expected one.
    writer.WriteLine("x");
    try {
      writer.Close();
      ADD_FAILURE() << path << ": no failure";
    } catch (const Failure& failed) {
      EXPECT_EQ(failed.number, failure::kDiskFull) << path;
    }
  }
  EXPECT_TRUE(fs::is_symlink(dir / "out.txt"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// The file-size limit stands in for a full disk; SIGXFSZ ignored turns it into EFBIG.
class FileSizeLimit : public testing::Test {
 protected:
  void SetUp() override {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  // The limit and the signal handler belong to the whole process, so both are put back before
  // another test runs.
  void TearDown() override {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  // Lowers the soft limit only. The hard limit stays as saved, which lets a process without
  // privileges raise the soft one again.
  void Limit(rlim_t bytes) {
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }

  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(FileSizeLimit, AFullDiskIsFailure61AndLeavesTheEarlierFile) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "out.txt", "earlier\r\n");
  // Failing in a write past the buffer, and in the last flush at Close.
  for (const std::size_t length : {200'000u, 1'000u}) {
    // Set anew on each pass, because the limit is lifted after each attempt. With 512 bytes
    // allowed, 200,000 characters fail inside WriteLine, while 1,002 bytes fit the buffer and fail
    // at Close.
    Limit(512);
    try {
      TextWriter writer((dir / "out.txt").string());
      writer.WriteLine(std::string(length, 'x'));
      writer.Close();
      ADD_FAILURE() << length << ": no failure";
    } catch (const Failure& failed) {
      EXPECT_EQ(failed.number, failure::kDiskFull) << length;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    EXPECT_EQ(test_support::ReadFile(dir / "out.txt"), "earlier\r\n") << length;
    EXPECT_EQ(EntriesOf(dir), Names{"out.txt"}) << length;
  }
}

}  // namespace

}  // namespace zentar
