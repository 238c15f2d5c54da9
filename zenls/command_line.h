// The command line of zenls: serve, or say how.
#pragma once

#include <string>
#include <vector>

namespace zentar::zenls {

enum class Action { Serve, Help, Version, UsageError };

struct CommandLine {
  Action action = Action::UsageError;
  std::string problem;  // for a usage error: what is wrong
};

// The arguments after the program name. --help and --version win over everything else.
// --stdio is accepted and changes nothing: editor clients add it to say the transport.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help, lines ending with LF.
std::string HelpText();

}  // namespace zentar::zenls
