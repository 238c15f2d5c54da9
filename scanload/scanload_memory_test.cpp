#include <gtest/gtest.h>

#include <string>

#include "tests/support/resource_limits.h"
#include "tests/support/test_support.h"

namespace zentar::scanload {

namespace {

using test_support::WithCrLf;

const std::string kEarlierSvf = "// an earlier SVF file\r\n";

// Out of memory at any point ends with the message, status 1 and the earlier SVF file.
TEST(ScanloadMemoryTest, OutOfMemoryIsReportedAtEveryLimit) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  std::string image;
  for (int word = 0; word < 1024; ++word) image += "3A5C7\r\n";
  const int reported = test_support::SweepAddressSpaceLimits(
      test_support::ProgramPath("scanload"), {"prog.hex", "prog.svf"}, "",
      [&image](const std::filesystem::path& work) {
        test_support::WriteFile(work / "prog.hex", image);
        test_support::WriteFile(work / "scanload.cnf",
                                WithCrLf("TRST OFF;\nSIR 6 TDI (02) SMASK (3f);\n"));
        test_support::WriteFile(work / "prog.svf", kEarlierSvf);
      },
      [](const test_support::RunResult& result, const std::filesystem::path& work) {
        EXPECT_TRUE(result.output.ends_with("Error - out of memory")) << result.output;
        EXPECT_EQ(test_support::ReadFile(work / "prog.svf"), kEarlierSvf);
      });
  EXPECT_GT(reported, 0) << "no limit reached the out-of-memory report";
}

}  // namespace

}  // namespace zentar::scanload
