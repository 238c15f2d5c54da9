#include <gtest/gtest.h>

#include <algorithm>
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

// The largest chain chainprep accepts, 4096 devices of 4096 bits on each side of the FPGA,
// gives a scanload.cnf of 16 MiB and check fields of 8 million digits: the copy and the
// check go through in pieces, so scanload still needs no more than a few MiB.
TEST(ScanloadMemoryTest, LargestChainIsCheckedInSixteenMiB) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  test_support::TempDir work;
  std::string typed = "1 4096 4096\n";
  for (int device = 0; device < 2 * 4096; ++device) typed += "4096\n";
  ASSERT_EQ(
      test_support::Run(test_support::ProgramPath("chainprep"), {}, work.path(), typed).exitStatus,
      0);
  std::string image;
  for (int word = 0; word < 1024; ++word) image += "3A5C7\r\n";
  test_support::WriteFile(work / "prog.hex", image);

  const auto result = test_support::RunUnderLimit(
      test_support::Limit::kAddressSpace, 16 * 1024 * 1024, test_support::ProgramPath("scanload"),
      {"prog.hex", "prog.svf"}, work.path());
  ASSERT_EQ(result.exitStatus, 0) << result.output;
  const std::string svf = test_support::ReadFile(work / "prog.svf");
  // 8192 devices of 4096 bits, the FPGA's 6 and 8 bits more: 33,554,446 bits, 8,388,612
  // digits a field.
  const std::string head = "\r\nSIR 33554446 TDI(";
  const std::size_t sir = svf.find(head);
  ASSERT_NE(sir, std::string::npos);
  const std::size_t end = svf.find("\r\n", sir + 2);
  EXPECT_EQ(end - sir - 2, head.size() - 2 + 3 * 8'388'612 + 6 + 7 + 2);
  EXPECT_NE(svf.find("\r\nSDR 8201 TDI(", end), std::string::npos);
  // The 8208 lines of scanload.cnf, the check's 5, the two comments around the copy, the
  // 2048 loads and the 2 closing lines.
  EXPECT_EQ(std::count(svf.begin(), svf.end(), '\n'), 8208 + 5 + 2 + 2048 + 2);
}

}  // namespace

}  // namespace zentar::scanload
