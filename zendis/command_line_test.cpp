/*
 * Checks ParseCommandLine through two tables of argument lists, one for usages that are accepted
 * and one for those refused with a message. Each row is parsed by itself, and a failed check
 * prints its arguments, so the row can be found.
 */
#include "zendis/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentar::zendis {

namespace {

using Arguments = std::vector<std::string>;

// The Version and Help rows expect an empty image even where prog.hex is given, because the parser
// returns before it collects names.
TEST(ParseCommandLine, TakesOneImageAndAnOutputFile) {
  const struct {
    Arguments arguments;
    Action action;
    std::string image;
    std::string output;
  } cases[] = {
      {{"prog.hex"}, Action::Disassemble, "prog.hex", ""},
      {{"-o", "prog.zas", "prog.hex"}, Action::Disassemble, "prog.hex", "prog.zas"},
      {{"prog.mem", "-o", "out.zas"}, Action::Disassemble, "prog.mem", "out.zas"},
      {{"-oout.zas", "prog.hex"}, Action::Disassemble, "prog.hex", "out.zas"},
      {{"--", "-o.hex"}, Action::Disassemble, "-o.hex", ""},  // after "--" a name, not an option
      {{"--", "--help"}, Action::Disassemble, "--help", ""},
      {{"--filter"}, Action::Filter, "", ""},
      {{"--version", "prog.hex"}, Action::Version, "", ""},
      {{"prog.hex", "--bad", "--help"}, Action::Help, "", ""},  // --help answers whatever else
      {{"-h"}, Action::Help, "", ""},
  };
  for (const auto& [arguments, action, image, output] : cases) {
    const CommandLine line = ParseCommandLine(arguments);
    // The problem text is printed as well, since a row refused by mistake would otherwise show
    // only a wrong action.
    EXPECT_EQ(line.action, action) << testing::PrintToString(arguments) << ": " << line.problem;
    EXPECT_EQ(line.image, image) << testing::PrintToString(arguments);
    EXPECT_EQ(line.outputPath, output) << testing::PrintToString(arguments);
  }
}

// Messages are compared word for word, so a change of wording in the parser needs the same change
// here. A last -o and an -o with an empty name fail at different checks but share one message.
TEST(ParseCommandLine, NamesWhatIsWrongWithAUsage) {
  const struct {
    Arguments arguments;
    std::string problem;
  } cases[] = {
      {{}, "no IMAGE given"},
      {{"a.hex", "b.hex"}, "more than one IMAGE given: 'b.hex'"},
      {{"-x", "a.hex"}, "unknown option '-x'"},
      {{"-"}, "unknown option '-'"},
      {{"a.hex", "-o"}, "-o needs a file name"},
      {{"a.hex", "-o", ""}, "-o needs a file name"},
      {{"-o", "x.zas", "-o", "y.zas", "a.hex"}, "-o is given twice"},
      {{"--filter", "a.hex"}, "--filter reads standard input and takes no IMAGE"},
      {{"--filter", "-o", "x"}, "--filter writes standard output and takes no -o"},
  };
  for (const auto& [arguments, problem] : cases) {
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.action, Action::UsageError) << testing::PrintToString(arguments);
    EXPECT_EQ(line.problem, problem) << testing::PrintToString(arguments);
  }
}

}  // namespace

}  // namespace zentar::zendis
