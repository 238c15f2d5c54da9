// The SVF file changes only by a complete new file taking the place of the old one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/resource_limits.h"
#include "tests/support/test_support.h"

namespace zentar::scanload {

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WithCrLf;
using test_support::WriteFile;

// Stands in as prog.svf before the runs, so reading it back byte for byte shows whether a failed
// run touched the file.
const std::string kEarlierSvf = "// an earlier SVF file\r\n";
const std::string kConfig =
    WithCrLf("TRST OFF;\nTDR 0;\nTIR 0;\nHDR 0;\nHIR 0;\nSIR 6 TDI (02) SMASK (3f);\n");

// Builds 1024 words, the most scanload accepts, so that the SVF file is as long as it can get and
// offers many places for a write to fail. The text is the same on each call, so the tests can
// compare a file with a fresh call.
std::string FullImage() {
  std::string image;
  for (int word = 0; word < 1024; ++word) image += (word % 2 == 0 ? "3A5C7\r\n" : "0F00D\r\n");
  return image;
}

// A set makes the comparison independent of the order in which the folder is listed; a leftover
// partial file would show up as an extra name.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// With the file size limited at every 512-byte step below the size of the SVF file, each
// run fails with the write message, and the earlier SVF file and the inputs stay as they
// were, with nothing beside them.
TEST(ScanloadWholeFileTest, EveryWriteFailureKeepsTheEarlierSvf) {
  // A run without a limit gives the exact bytes, and so the size, that the limited runs are
  // measured against.
  TempDir reference;
  WriteFile(reference / "prog.hex", FullImage());
  WriteFile(reference / "scanload.cnf", kConfig);
  ASSERT_EQ(test_support::Run(test_support::ProgramPath("scanload"), {"prog.hex", "prog.svf"},
                              reference.path())
                .exitStatus,
            0);
  const std::string svf = ReadFile(reference / "prog.svf");
  const std::set<std::string> names{"prog.hex", "prog.svf", "scanload.cnf"};

  // The extra 512 lets exactly one limit reach the file size, so success is tested as well. For a
  // file of 1000 bytes the limits would be 0, 512 and 1024, and only the last is enough.
  for (std::uintmax_t limit = 0; limit < svf.size() + 512; limit += 512) {
    TempDir work;
    WriteFile(work / "prog.hex", FullImage());
    WriteFile(work / "scanload.cnf", kConfig);
    WriteFile(work / "prog.svf", kEarlierSvf);
    const auto result = test_support::RunUnderLimit(test_support::Limit::kFileSize, limit,
                                                    test_support::ProgramPath("scanload"),
                                                    {"prog.hex", "prog.svf"}, work.path());
    // A limit equal to the size still lets the whole file be written, hence >= and not >.
    if (limit >= svf.size()) {
      ASSERT_EQ(result.exitStatus, 0) << "limit " << limit << ": " << result.output;
      ASSERT_EQ(ReadFile(work / "prog.svf"), svf) << "limit " << limit;
    } else {
      ASSERT_EQ(result.exitStatus, 1) << "limit " << limit;
      ASSERT_TRUE(result.output.ends_with("File output error - cannot write prog.svf"))
          << "limit " << limit << ": " << result.output;
      ASSERT_EQ(ReadFile(work / "prog.svf"), kEarlierSvf) << "limit " << limit;
    }
    ASSERT_EQ(ReadFile(work / "prog.hex"), FullImage());
    ASSERT_EQ(ReadFile(work / "scanload.cnf"), kConfig);
    // The ASSERT macros end the test at the first limit that goes wrong, instead of repeating the
    // same failure for the larger ones.
    ASSERT_EQ(NamesIn(work.path()), names) << "limit " << limit;
  }
}

// A run that stops for any other reason leaves the earlier SVF file too.
TEST(ScanloadWholeFileTest, EveryRefusalKeepsTheEarlierSvf) {
  struct RefusalCase {
    const char* what;
    std::string image;
    std::string config;  // "-" for none
    const char* message;
  };
  // 4A5C7 has five hex digits but lies above 3FFFF, the largest 18-bit value, and counting from 1
  // makes it word 2. In the last case SIR stands only in a comment, which must not count as a
  // statement.
  const RefusalCase cases[] = {
      {"a bad word", "3A5C7\r\n4A5C7\r\n", kConfig,
       "File input error - word 2 of prog.hex is not a 5-digit instruction word: 4A5C7"},
      {"no scanload.cnf", FullImage(), "-",
       "File input error - cannot open scanload.cnf.  Please run chainprep before use"},
      {"an empty scanload.cnf", FullImage(), "",
       "File input error - scanload.cnf is empty.  Please run chainprep before use"},
      {"a scanload.cnf without SIR", FullImage(), WithCrLf("TRST OFF;\nTDR 0;\n// SIR 6;\n"),
       "File input error - scanload.cnf has no SIR statement.  Please run chainprep before use"},
  };
  for (const RefusalCase& c : cases) {
    TempDir work;
    WriteFile(work / "prog.hex", c.image);
    // A missing file and an empty one are separate cases with different messages, so "-" skips the
    // write while "" creates an empty file.
    if (c.config != "-") WriteFile(work / "scanload.cnf", c.config);
    WriteFile(work / "prog.svf", kEarlierSvf);
    const auto result = test_support::Run(test_support::ProgramPath("scanload"),
                                          {"prog.hex", "prog.svf"}, work.path());
    EXPECT_EQ(result.exitStatus, 1) << c.what;
    EXPECT_TRUE(result.output.ends_with(c.message)) << c.what << ": " << result.output;
    EXPECT_EQ(ReadFile(work / "prog.svf"), kEarlierSvf) << c.what;
    // Without scanload.cnf only prog.hex and prog.svf remain, otherwise all three inputs; a higher
    // count means the run left something behind.
    EXPECT_EQ(NamesIn(work.path()).size(), c.config == "-" ? 2u : 3u) << c.what;
  }
}

}  // namespace

}  // namespace zentar::scanload
