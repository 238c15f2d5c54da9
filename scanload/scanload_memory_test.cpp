#include <gtest/gtest.h>

#include <string>

#include "tests/support/resource_limits.h"
#include "tests/support/test_support.h"

namespace zentar::scanload {

namespace {

using test_support::Limit;
using test_support::TempDir;
using test_support::WithCrLf;

constexpr std::uint64_t kMiB = 1024 * 1024;
const std::string kEarlierSvf = "// an earlier SVF file\r\n";

// From the smallest limit at which the program loads at all up to one at which it
// finishes, every run ends with its own message and status 1, or completely: never in an
// abort. Below that the dynamic loader itself gives up, before any of the program runs.
TEST(ScanloadMemoryTest, OutOfMemoryIsReportedAtEveryLimit) {
  if (test_support::kAddressSanitizer) GTEST_SKIP() << "no address-space limit under ASan";
  REQUIRE_TOOL("prlimit");
  std::string image;
  for (int word = 0; word < 1024; ++word) image += "3A5C7\r\n";
  const std::string config = WithCrLf("TRST OFF;\nSIR 6 TDI (02) SMASK (3f);\n");
  int reported = 0;
  bool finished = false;
  for (std::uint64_t limit = 2 * kMiB; !finished && limit < 64 * kMiB; limit += 8 * 1024) {
    TempDir work;
    test_support::WriteFile(work / "prog.hex", image);
    test_support::WriteFile(work / "scanload.cnf", config);
    test_support::WriteFile(work / "prog.svf", kEarlierSvf);
    const auto result = test_support::RunUnderLimit(Limit::kAddressSpace, limit,
                                                    test_support::ProgramPath("scanload"),
                                                    {"prog.hex", "prog.svf"}, work.path());
    if (result.exitStatus == 127 && result.output.empty()) continue;  // not loaded
    ASSERT_TRUE(result.exitStatus == 0 || result.exitStatus == 1)
        << "limit " << limit << ": status " << result.exitStatus << " " << result.errors;
    if (result.exitStatus == 1) {
      EXPECT_TRUE(result.output.ends_with("Error - out of memory")) << result.output;
      EXPECT_EQ(test_support::ReadFile(work / "prog.svf"), kEarlierSvf) << "limit " << limit;
      ++reported;
    }
    finished = result.exitStatus == 0;
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(reported, 0) << "no limit reached the out-of-memory report";
}

}  // namespace

}  // namespace zentar::scanload
