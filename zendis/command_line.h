// The command line of zendis: what to do, on which image, and where the source goes.
#pragma once

#include <string>
#include <vector>

namespace zentar::zendis {

enum class Action {
  Disassemble,  // IMAGE to a source
  Filter,       // one word per line on standard input, one line of text back
  Help,
  Version,
  UsageError,  // `problem` says what is wrong
};

struct CommandLine {
  Action action = Action::UsageError;
  std::string image;       // the IMAGE argument
  std::string outputPath;  // empty: standard output
  std::string problem;
};

// The arguments after the program name. --help and --version win over everything else,
// as in most tools, so that a user who is stuck always gets an answer.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help, lines ending with LF.
std::string HelpText();

}  // namespace zentar::zendis
