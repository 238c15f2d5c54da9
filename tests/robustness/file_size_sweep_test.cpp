// A whole run under a file-size limit, raised 512 bytes at a time until the run gets
// through: each failing step ends with status 1 and leaves only whole files.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/robustness/run_checks.h"

namespace zentar::robustness {

namespace {

constexpr std::size_t kStep = 512;  // also the shell's unit for "ulimit -f"

// The largest file a run writes: one of `files` that is not an input.
std::size_t LargestOutput(const Files& files, const Files& inputs) {
  std::size_t largest = 0;
  for (const auto& [name, bytes] : files)
    if (!inputs.count(name)) largest = std::max(largest, bytes.size());
  return largest;
}

// Runs `command` from a fresh folder holding `inputs` with the limit at every step up
// to the largest file of the complete run `complete`.
void SweepFileSizeLimit(const Files& inputs, const std::string& command, const Files& complete) {
  const std::size_t largest = LargestOutput(complete, inputs);
  const std::size_t steps = largest / kStep + 1;
  for (std::size_t step = 0; step <= steps; ++step) {
    test_support::TempDir folder;
    WriteFiles(folder.path(), inputs);
    // SIGXFSZ ignored: the write that passes the limit fails with EFBIG instead.
    const auto run =
        Shell("trap '' XFSZ; ulimit -S -f " + std::to_string(step) + "; " + command, folder.path());
    const Files left = FilesIn(folder.path());
    const std::string when = "limit " + std::to_string(step * kStep) + " bytes";
    const bool fits = largest <= step * kStep;
    EXPECT_EQ(run.exitStatus, fits ? 0 : 1) << when << "\n" << run.output;
    ExpectOnlyWholeFiles(left, inputs, complete, when);
    if (fits) {
      EXPECT_TRUE(left == complete) << when << ": not the complete run's files";
    }
    if (testing::Test::HasFailure()) return;
  }
}

TEST(FileSizeSweep, ZentarFailsWithStatus1AndLeavesOnlyWholeFilesAtEveryStep) {
  Files inputs = Templates();
  inputs["demo.zas"] = DemoVariant(0);
  const std::string command = ShellQuoted(test_support::ProgramPath("zentar")) + " demo";
  SweepFileSizeLimit(inputs, command, CompleteRun(inputs, command));
}

// The dump is larger than memloc's own files, so the NRT stand-in is run without the
// limit (only the soft limit is set, which it may raise): the sweep meets memloc's files.
TEST(FileSizeSweep, MemlocFailsWithStatus1AndLeavesOnlyWholeFilesAtEveryStep) {
  test_support::TempDir tools;
  test_support::WriteFile(tools / "nrt",
                          "#!/bin/sh\nulimit -S -f unlimited\nexec " +
                              ShellQuoted(test_support::NrtStandInFolder() + "/nrt") + " \"$@\"\n");
  fs::permissions(tools / "nrt", fs::perms::owner_all);
  const Files inputs = {{"top.ncd", DesignDump("top", 60)}};
  const std::string command = "PATH=" + ShellQuoted(tools.path().string()) + ":$PATH; echo 7 | " +
                              ShellQuoted(test_support::ProgramPath("memloc")) + " prog top";
  SweepFileSizeLimit(inputs, command, CompleteRun(inputs, command));
}

}  // namespace

}  // namespace zentar::robustness
