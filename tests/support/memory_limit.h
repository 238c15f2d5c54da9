// Running a built program under an address-space limit, for the tests that show how much
// memory a run needs and that running out of it is reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zentar::test_support {

struct LimitedRun {
  int exitStatus = -1;    // -1 when the program did not exit normally
  int signal = 0;         // the signal that ended it, such as SIGABRT
  std::string outputEnd;  // the last 64 KiB of standard output
  std::uint64_t outputBytes = 0;
  bool timedOut = false;
};

// The next piece of standard input; empty when it ends.
using InputSource = std::function<std::string()>;

// Runs `program` in `directory` in the test environment with RLIMIT_AS set to `limitBytes`
// in the child. Input and output may be far larger than the limit: the input is made piece
// by piece as the program reads it, and of the output only the end is kept.
LimitedRun RunUnderAddressLimit(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::filesystem::path& directory, std::size_t limitBytes,
                                const InputSource& input = {}, int timeoutSeconds = 120);

// The sanitizer runtimes reserve terabytes of address space at start, so under them no
// program can run within such a limit.
bool AddressLimitsWork();

}  // namespace zentar::test_support

#define SKIP_WITHOUT_ADDRESS_LIMITS()                                                    \
  do {                                                                                   \
    if (!::zentar::test_support::AddressLimitsWork())                                    \
      GTEST_SKIP() << "the sanitizer build reserves more address space than the limit; " \
                      "this test runs in the normal build";                              \
  } while (false)
