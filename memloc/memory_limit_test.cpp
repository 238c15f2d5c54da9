// memloc needs no more memory for a typed line or an NRT line of any length, and running
// out of memory is reported as failure 7, not as the end of the input or an abort.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/resource_limits.h"
#include "tests/support/test_support.h"

namespace zentar::memloc {

namespace {

using test_support::LimitedRun;

constexpr std::uint64_t kMiB = 1 << 20;
constexpr std::size_t kLimit = 16 * kMiB;
const std::string kBlockRamLine = "inst \"prog_rom\" \"RAMB16\", placed RAMB16_X0Y3, cfg \"\"\n";

// `bytes` characters of `fill`, made a piece at a time, then `after`.
test_support::InputSource LongLineThen(std::uint64_t bytes, char fill, std::string after) {
  return [=, left = bytes, done = false]() mutable {
    if (left == 0) {
      if (done) return std::string();
      done = true;
      return after;
    }
    const std::uint64_t size = std::min<std::uint64_t>(left, kMiB);
    left -= size;
    return std::string(size, fill);
  };
}

// A design whose dump holds `head`, then `holeBytes` NUL characters that take no room on
// disk (a hole in the file), then `tail`.
void WriteDesignWithHole(const std::filesystem::path& path, const std::string& head,
                         std::uint64_t holeBytes, const std::string& tail) {
  test_support::WriteFile(path, head);
  std::filesystem::resize_file(path, head.size() + holeBytes);
  std::ofstream(path, std::ios::binary | std::ios::app) << tail;
}

LimitedRun RunMemloc(const test_support::TempDir& dir, const test_support::InputSource& answers) {
  return test_support::RunUnderAddressLimit(test_support::ProgramPath("memloc"), {"prog", "top"},
                                            dir.path(), kLimit, answers);
}

TEST(MemlocMemory, AnEndlessAnswerLineIsReadWithin16MiB) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  test_support::TempDir dir;
  test_support::WriteFile(dir / "top.ncd", kBlockRamLine);
  const LimitedRun run = RunMemloc(dir, LongLineThen(64 * kMiB, '7', "\n1\n"));
  EXPECT_EQ(run.exitStatus, 0) << run.outputEnd;
  // The line is echoed whole, and being no answer it is asked again.
  EXPECT_GT(run.outputBytes, 64 * kMiB);
  EXPECT_NE(run.outputEnd.find("777\r\nRedo from start\r\n? 1\r\n"), std::string::npos);
  EXPECT_NE(run.outputEnd.find("Name = prog_rom\r\nSite = X0Y3\r\n"), std::string::npos);
}

// However the line is made up, even when nearly all of it is its quoted name, nothing of it
// is kept once it turns out to be no block-RAM line.
TEST(MemlocMemory, AGibibyteLineThatIsNoBlockRamIsReadWithin16MiB) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  const struct {
    std::string head, tail;
  } lines[] = {
      {"inst \"cpu/alu\" \"SLICE\", placed SLICE_X0Y0, cfg \"", "\"\n"},
      {"inst \"", "\" \"SLICE\", placed SLICE_X0Y0\n"},
  };
  for (const auto& [head, tail] : lines) {
    test_support::TempDir dir;
    WriteDesignWithHole(dir / "top.ncd", head, 1024 * kMiB, tail + kBlockRamLine);
    const LimitedRun run = RunMemloc(dir, LongLineThen(0, ' ', "1\n"));
    EXPECT_EQ(run.exitStatus, 0) << head << run.outputEnd;
    EXPECT_NE(run.outputEnd.find("(range 1 to 1 )."), std::string::npos) << head;
    EXPECT_NE(run.outputEnd.find("Name = prog_rom\r\n"), std::string::npos) << head;
    EXPECT_FALSE(std::filesystem::exists(dir / "temp.nrt"));
  }
}

// A block-RAM name longer than the limit must be held, so there memory runs out.
TEST(MemlocMemory, RunningOutOfMemoryIsFailure7) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  test_support::TempDir dir;
  WriteDesignWithHole(dir / "top.ncd", "inst \"", 64 * kMiB, "\" \"RAMB16\", placed RAMB16_X0Y3\n");
  const LimitedRun run = RunMemloc(dir, LongLineThen(0, ' ', "1\n"));
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.outputEnd.find("\r\nEXECUTE FAILURE - MEMLOC Out of memory.\r\n"),
            std::string::npos)
      << run.outputEnd;
  EXPECT_EQ(run.outputEnd.find("Input ended"), std::string::npos);
}

}  // namespace

}  // namespace zentar::memloc
