/*
 * Turns the arguments into one action, with a problem text when that action is a usage error, and
 * holds the text for --help. Neither function prints or exits.
 */
#include "zenls/command_line.h"

namespace zentar::zenls {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  // A pass of its own, so that a help or version request wins even behind an argument the second
  // loop would refuse: "x.zas -h" gives Help. When both are present, the earlier one decides.
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") return {Action::Help, {}};
    if (argument == "--version") return {Action::Version, {}};
  }
  // The first argument other than --stdio ends this loop with an error, so only an empty list or
  // repeated --stdio reaches Serve.
  for (const std::string& argument : arguments) {
    if (argument == "--stdio") continue;
    if (argument.starts_with("-")) return {Action::UsageError, "unknown option '" + argument + "'"};
    return {Action::UsageError, "zenls takes no file: '" + argument + "'"};
  }
  return {Action::Serve, {}};
}

std::string HelpText() {
  return "Usage: zenls [--stdio]\n"
         "\n"
         "A language server for ZENTAR sources (.zas): an editor starts it and talks to\n"
         "it over standard input and output with the Language Server Protocol. It shows\n"
         "the mistakes zentar would report as they are typed, the address and word of\n"
         "each instruction, where a name is defined and used, and formats the source as\n"
         "zentar's .fmt file. Messages about the connection go to standard error.\n"
         "\n"
         "Options:\n"
         "  --stdio      talk over standard input and output (the only way; accepted\n"
         "               because editor clients add it)\n"
         "  --help       show this text\n"
         "  --version    show the version\n"
         "\n"
         "Exit status: 0 after the editor's shutdown and exit, 1 when the connection\n"
         "ended without them, 2 on a usage error.\n";
}

}  // namespace zentar::zenls
