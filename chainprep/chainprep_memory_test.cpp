/*
 * Runs the real chainprep program with its address space limited and checks what it leaves in
 * scanload.cnf. One test gives it the largest chain and compares the whole file with text built
 * here independently. The other sweeps over limits too small for a run and expects the
 * out-of-memory message and an untouched earlier file.
 */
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
// Differs from what the answers typed below would produce, so a replaced file cannot pass for the
// earlier one.
const std::string kEarlierConfig = "// an earlier configuration\r\nSIR 6 TDI (02) SMASK (3f);\r\n";

// The largest chain accepted, 4096 devices of 4096 bits on each side of the FPGA, fits in a
// few MiB: the long fields are written piece by piece.
TEST(ChainprepMemoryTest, LargestAcceptedChainInSixteenMiB) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  constexpr int kSide = 4096;
  std::string typed = "1 " + std::to_string(kSide) + " " + std::to_string(kSide) + "\n";
  for (int device = 0; device < 2 * kSide; ++device) typed += "4096\n";

  std::string expected =
      "// Initialise SVF file\r\nTRST OFF;\r\nENDIR IDLE;\r\nENDDR IDLE;\r\n"
      "STATE RESET IDLE;\r\n// set up the chain to bypass the unused JTAG devices\r\n"
      "// 4096 Devices the before Nimblet FPGA\r\n// 4096 Devices after Nimblet FPGA\r\n";
  for (int device = 1; device <= kSide; ++device)
    expected += "// IR of device " + std::to_string(device) + " is 4096\r\n";
  expected += "// *** Device number 4097 is the FPGA with Nimblet II *** \r\n";
  // The FPGA takes number 4097, so the devices after it run from 4098 to 8193.
  for (int device = kSide + 2; device <= 2 * kSide + 1; ++device)
    expected += "// IR of device " + std::to_string(device) + " is 4096\r\n";
  expected += "// Chain check, instruction lengths from TDI to TDO:";
  for (int device = 1; device <= 2 * kSide + 1; ++device)
    expected += device == kSide + 1 ? " [6]" : " 4096";
  expected += "\r\n";
  // 4096 bits are 1024 digits; 4096 times 4096 bits of ones are 4,194,304 "F".
  const std::string dataFields =
      "TDI(" + std::string(1024, '0') + ") SMASK (" + std::string(1024, 'F') + ");\r\n";
  // Four such fields, two in TIR and two in HIR, make 16 MiB of text, as much as the whole address
  // space allowed below. A run that held the file in memory could not pass.
  const std::string ones(4'194'304, 'F');
  const std::string instructionFields = "TDI(" + ones + ") SMASK (" + ones + ");\r\n";
  expected += "TDR 4096 " + dataFields + "TIR 16777216 " + instructionFields + "HDR 4096 " +
              dataFields + "HIR 16777216 " + instructionFields +
              "// Put FPGA into USER1 mode  \r\nSIR 6 TDI (02) SMASK (3f);\r\n";

  TempDir work;
  const auto result =
      test_support::RunUnderLimit(Limit::kAddressSpace, 16 * kMiB,
                                  test_support::ProgramPath("chainprep"), {}, work.path(), typed);
  ASSERT_EQ(result.exitStatus, 0) << result.errors << result.output.substr(0, 2000);
  EXPECT_TRUE(result.output.ends_with("Done - You are now setup to run SCANLOAD!\r\n"));
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, over 16 MiB each, on a
  // mismatch.
  EXPECT_TRUE(ReadFile(work / "scanload.cnf") == expected) << "scanload.cnf differs";
}

// Out of memory at any point ends with the message, status 1 and the earlier file.
TEST(ChainprepMemoryTest, OutOfMemoryIsReportedAtEveryLimit) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  // The answers are menu choice 3, two devices before the FPGA and one after it, then their
  // lengths 8, 6 and 5.
  const int reported = test_support::SweepAddressSpaceLimits(
      test_support::ProgramPath("chainprep"), {}, "3 2 1 8 6 5\n",
      [](const std::filesystem::path& work) {
        test_support::WriteFile(work / "scanload.cnf", kEarlierConfig);
      },
      [](const test_support::RunResult& result, const std::filesystem::path& work) {
        EXPECT_TRUE(result.output.ends_with("\r\nError - out of memory")) << result.output;
        EXPECT_EQ(ReadFile(work / "scanload.cnf"), kEarlierConfig);
      });
  // If no limit led to the report, the sweep would have proved nothing about it.
  EXPECT_GT(reported, 0) << "no limit reached the out-of-memory report";
}

}  // namespace

}  // namespace zentar::chainprep
