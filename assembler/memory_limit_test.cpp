// zentar holds its longest line about once: a source with a 100 MB line assembles within
// one and a half times that, and below the line's own size memory runs out as failure 7.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/resource_limits.h"
#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace {

constexpr std::size_t kLineBytes = 100'000'000;

// A program whose comment line is `kLineBytes` long, written a piece at a time.
void WriteSourceWithLongLine(const test_support::TempDir& dir) {
  std::ofstream source(dir / "long.zas", std::ios::binary);
  source << "start: LOAD s0, 01\r\n;";
  const std::string piece(1 << 20, 'c');
  for (std::size_t left = kLineBytes - 1; left > 0; left -= std::min(left, piece.size()))
    source.write(piece.data(), static_cast<std::streamsize>(std::min(left, piece.size())));
  source << "\r\nJUMP start\r\n";
  for (const char* form : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
    std::filesystem::copy_file(test_support::SourceRoot() / "examples" / form, dir / form);
}

test_support::LimitedRun AssembleUnder(const test_support::TempDir& dir, std::size_t limit) {
  return test_support::RunUnderAddressLimit(test_support::ProgramPath("zentar"), {"long"},
                                            dir.path(), limit);
}

TEST(ZentarMemory, AHundredMegabyteLineNeedsAtMostHalfAsMuchAgain) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  test_support::TempDir dir;
  WriteSourceWithLongLine(dir);
  const test_support::LimitedRun run = AssembleUnder(dir, kLineBytes * 3 / 2);
  EXPECT_EQ(run.exitStatus, 0) << run.outputEnd;
  EXPECT_NE(run.outputEnd.find("\r\nZENTAR successful.\r\n"), std::string::npos) << run.outputEnd;
  EXPECT_GT(std::filesystem::file_size(dir / "long.fmt"), kLineBytes);
}

TEST(ZentarMemory, RunningOutOfMemoryIsFailure7) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  test_support::TempDir dir;
  WriteSourceWithLongLine(dir);
  const test_support::LimitedRun run = AssembleUnder(dir, kLineBytes / 2);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.outputEnd.find("\r\nEXECUTE FAILURE - ZENTAR Out of memory.\r\n"),
            std::string::npos)
      << run.outputEnd;
}

}  // namespace

}  // namespace zentar::assembler
