// Running a built program under a resource limit that is set in the child only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar::test_support {

// The sanitizer runtime reserves terabytes of address space, so no address-space limit
// can be tested under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

enum class Limit {
  kAddressSpace,  // RLIMIT_AS: allocations beyond it fail
  kFileSize,      // RLIMIT_FSIZE: writes beyond it fail with EFBIG (SIGXFSZ is ignored)
};

// Runs `program` as Run does, with `limit` set to `bytes` in the child.
RunResult RunUnderLimit(Limit limit, std::uint64_t bytes, const std::string& program,
                        const std::vector<std::string>& arguments,
                        const std::filesystem::path& directory, const std::string& input = {});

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

}  // namespace zentar::test_support
