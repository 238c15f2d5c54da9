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

}  // namespace zentar::test_support
