/*
 * Runs a table of argument lists through ParseCommandLine, including lists where help or version
 * stands beside an argument that would be refused alone.
 */
#include "zenls/command_line.h"

#include <gtest/gtest.h>

namespace zentar::zenls {
namespace {

TEST(ZenlsCommandLine, ServesHelpsOrRefuses) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
  };
  const Case cases[] = {
      {{}, Action::Serve},
      {{"--stdio"}, Action::Serve},
      {{"--help"}, Action::Help},
      {{"x.zas", "-h"}, Action::Help},
      {{"--version", "--bogus"}, Action::Version},
      {{"--bogus"}, Action::UsageError},
      {{"x.zas"}, Action::UsageError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CommandLine command = ParseCommandLine(c.arguments);
    EXPECT_EQ(command.action, c.action);
    // Only the presence of the problem text is checked, so its wording may change; for the other
    // actions it must stay empty.
    EXPECT_EQ(command.problem.empty(), c.action != Action::UsageError);
  }
}

}  // namespace
}  // namespace zentar::zenls
