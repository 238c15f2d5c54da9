#include <gtest/gtest.h>

#include <string>

#include "tests/support/resource_limits.h"
#include "tests/support/test_support.h"

namespace zentar::chainprep {

namespace {

using test_support::Limit;
using test_support::ReadFile;
using test_support::TempDir;

constexpr std::uint64_t kMiB = 1024 * 1024;
const std::string kEarlierConfig = "// an earlier configuration\r\nSIR 6 TDI (02) SMASK (3f);\r\n";

// Each length is written as it is typed, so a chain of any length fits in a few MiB.
TEST(ChainprepMemoryTest, TwoMillionDevicesInSixteenMiB) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  constexpr int kHalf = 1'000'000;
  std::string typed = "1 " + std::to_string(kHalf) + " " + std::to_string(kHalf) + "\n";
  for (int device = 0; device < 2 * kHalf; ++device) typed += "8\n";

  std::string expected =
      "// Initialise SVF file\r\nTRST OFF;\r\nENDIR IDLE;\r\nENDDR IDLE;\r\n"
      "STATE RESET IDLE;\r\n// set up the chain to bypass the unused JTAG devices\r\n"
      "// 1000000 Devices the before Nimblet FPGA\r\n// 1000000 Devices after Nimblet FPGA\r\n";
  for (int device = 1; device <= kHalf; ++device)
    expected += "// IR of device " + std::to_string(device) + " is 8\r\n";
  expected += "// *** Device number 1000001 is the FPGA with Nimblet II *** \r\n";
  for (int device = kHalf + 2; device <= 2 * kHalf + 1; ++device)
    expected += "// IR of device " + std::to_string(device) + " is 8\r\n";
  // A million bits are 250,000 digits; eight million bits of ones are two million "F".
  const std::string dataFields =
      "TDI(" + std::string(250'000, '0') + ") SMASK (" + std::string(250'000, 'F') + ");\r\n";
  const std::string ones(2'000'000, 'F');
  const std::string instructionFields = "TDI(" + ones + ") SMASK (" + ones + ");\r\n";
  expected += "TDR 1000000 " + dataFields + "TIR 8000000 " + instructionFields + "HDR 1000000 " +
              dataFields + "HIR 8000000 " + instructionFields +
              "// Put FPGA into USER1 mode  \r\nSIR 6 TDI (02) SMASK (3f);\r\n";

  TempDir work;
  const auto result =
      test_support::RunUnderLimit(Limit::kAddressSpace, 16 * kMiB,
                                  test_support::ProgramPath("chainprep"), {}, work.path(), typed);
  ASSERT_EQ(result.exitStatus, 0) << result.errors << result.output.substr(0, 2000);
  EXPECT_TRUE(result.output.ends_with("Done - You are now setup to run SCANLOAD!\r\n"));
  EXPECT_TRUE(ReadFile(work / "scanload.cnf") == expected) << "scanload.cnf differs";
}

// Out of memory at any point ends with the message, status 1 and the earlier file.
TEST(ChainprepMemoryTest, OutOfMemoryIsReportedAtEveryLimit) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  const int reported = test_support::SweepAddressSpaceLimits(
      test_support::ProgramPath("chainprep"), {}, "3 2 1 8 6 5\n",
      [](const std::filesystem::path& work) {
        test_support::WriteFile(work / "scanload.cnf", kEarlierConfig);
      },
      [](const test_support::RunResult& result, const std::filesystem::path& work) {
        EXPECT_TRUE(result.output.ends_with("\r\nError - out of memory")) << result.output;
        EXPECT_EQ(ReadFile(work / "scanload.cnf"), kEarlierConfig);
      });
  EXPECT_GT(reported, 0) << "no limit reached the out-of-memory report";
}

}  // namespace

}  // namespace zentar::chainprep
