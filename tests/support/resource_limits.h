// Running a built program under a resource limit that is set in the child only: to show
// how much memory a run needs, that running out of it is reported, and what a full disk
// leaves behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar::test_support {

enum class Limit {
  kAddressSpace,  // RLIMIT_AS: allocations beyond it fail
  kFileSize,      // RLIMIT_FSIZE: writes beyond it fail with EFBIG (SIGXFSZ is ignored)
};

// Runs `program` as Run does, with `limit` set to `bytes` in the child.
RunResult RunUnderLimit(Limit limit, std::uint64_t bytes, const std::string& program,
                        const std::vector<std::string>& arguments,
                        const std::filesystem::path& directory, const std::string& input = {});

struct LimitedRun {
  int exitStatus = -1;    // -1 when the program did not exit normally
  int signal = 0;         // the signal that ended it, such as SIGABRT
  std::string outputEnd;  // the last 64 KiB of standard output
  std::uint64_t outputBytes = 0;
  bool timedOut = false;
};

// The next piece of standard input; empty when it ends.
using InputSource = std::function<std::string()>;

// Runs `program` in `directory` in the test environment with the address space limited
// to `limitBytes` in the child. Input and output may be far larger than the limit: the
// input is made piece by piece as the program reads it, and of the output only the end is
// kept.
LimitedRun RunUnderAddressLimit(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::filesystem::path& directory, std::size_t limitBytes,
                                const InputSource& input = {}, int timeoutSeconds = 120);

// Runs `program` in a fresh folder prepared by `prepare`, under address-space limits that
// rise in 8 KiB steps from below what any program needs to load, until a run completes
// (status 0). Every run the program itself started must end with 0, or with 1 after it
// told of the failure: `checkFailure` looks at each of those. Runs the dynamic loader could
// not start (status 127, no output) come before any of the program and are passed over.
// Returns the number of runs that ended with 1.
int SweepAddressSpaceLimits(
    const std::string& program, const std::vector<std::string>& arguments, const std::string& input,
    const std::function<void(const std::filesystem::path&)>& prepare,
    const std::function<void(const RunResult&, const std::filesystem::path&)>& checkFailure);

// The sanitizer runtimes reserve terabytes of address space at start, so under them no
// program can run within an address-space limit.
bool AddressLimitsWork();

}  // namespace zentar::test_support

#define SKIP_WITHOUT_ADDRESS_LIMITS()                                                    \
  do {                                                                                   \
    if (!::zentar::test_support::AddressLimitsWork())                                    \
      GTEST_SKIP() << "the sanitizer build reserves more address space than the limit; " \
                      "this test runs in the normal build";                              \
  } while (false)
