#include "tests/support/resource_limits.h"

#include <csignal>

namespace zentar::test_support {

RunResult RunUnderLimit(Limit limit, std::uint64_t bytes, const std::string& program,
                        const std::vector<std::string>& arguments,
                        const std::filesystem::path& directory, const std::string& input) {
  // An ignored signal stays ignored across fork and exec, so the child gets EFBIG from
  // the write that crosses the limit instead of being killed.
  std::signal(SIGXFSZ, SIG_IGN);
  // prlimit sets the limit in its own process and then becomes the program.
  std::vector<std::string> command{
      "prlimit", (limit == Limit::kAddressSpace ? "--as=" : "--fsize=") + std::to_string(bytes),
      "--", program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return Run("/usr/bin/env", command, directory, input);
}

int SweepAddressSpaceLimits(
    const std::string& program, const std::vector<std::string>& arguments, const std::string& input,
    const std::function<void(const std::filesystem::path&)>& prepare,
    const std::function<void(const RunResult&, const std::filesystem::path&)>& checkFailure) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  int failures = 0;
  for (std::uint64_t limit = 2 * kMiB; limit < 64 * kMiB; limit += 8 * 1024) {
    TempDir work;
    prepare(work.path());
    const RunResult result =
        RunUnderLimit(Limit::kAddressSpace, limit, program, arguments, work.path(), input);
    if (result.exitStatus == 127 && result.output.empty()) continue;
    if (result.exitStatus == 0) return failures;
    EXPECT_EQ(result.exitStatus, 1) << "limit " << limit << ": " << result.errors;
    if (result.exitStatus != 1) return failures;
    SCOPED_TRACE("limit " + std::to_string(limit));
    checkFailure(result, work.path());
    ++failures;
  }
  ADD_FAILURE() << program << " did not complete under any limit up to 64 MiB";
  return failures;
}

}  // namespace zentar::test_support
