// Out of memory at any point of a run, from the first allocation on: every limit from
// where the C++ runtime can start up to where the run completes ends with the program's
// own report and status 1, never with an abort.
#include <gtest/gtest.h>

#include "tests/robustness/program_runs.h"
#include "tests/support/resource_limits.h"

namespace zentar::robustness {

namespace {

struct OutOfMemoryCase {
  ProgramRun run;
  std::string report;  // on standard output, or standard error for zendis
};

TEST(StartUpMemory, EveryLimitUpToACompleteRunGivesTheOutOfMemoryReport) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  const Files inputs = ChainInputs();
  const std::vector<OutOfMemoryCase> cases = {
      {{"zentar", {"demo"}, "", "demo.hex"}, "\r\nEXECUTE FAILURE - ZENTAR Out of memory.\r\n"},
      {{"memloc", {"demo", "top"}, "1\n", "demo.bmm"},
       "\r\nEXECUTE FAILURE - MEMLOC Out of memory.\r\n"},
      {{"zendis", {"-o", "back.zas", "demo.hex"}, "", "back.zas"},
       "zendis: error: out of memory\n"},
  };
  for (const OutOfMemoryCase& test : cases) {
    SCOPED_TRACE(test.run.program);
    const int reported = test_support::SweepAddressSpaceLimits(
        test_support::ProgramPath(test.run.program), test.run.arguments, test.run.typed,
        [&inputs](const fs::path& work) { WriteFiles(work, inputs); },
        [&test](const test_support::RunResult& result, const fs::path& work) {
          EXPECT_TRUE(result.output.find(test.report) != std::string::npos ||
                      result.errors.find(test.report) != std::string::npos)
              << result.output << result.errors;
          EXPECT_EQ(TemporariesIn(work), std::vector<std::string>{});
        });
    EXPECT_GT(reported, 0) << "no limit reached the out-of-memory report";
  }
}

}  // namespace

}  // namespace zentar::robustness
