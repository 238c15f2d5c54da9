/*
 * Turns the arguments into one CommandLine in two passes. The first looks only for help and
 * version requests; the second collects options and image names and returns at the first bad
 * option. What depends on the combination, such as --filter with an image, is judged after the
 * second pass, so it does not matter which of the two came first.
 */
#include "zendis/command_line.h"

#include "common/text.h"

namespace zentar::zendis {

namespace {

// The action stays at its default, UsageError, so setting the text is enough to report a failure.
CommandLine Problem(std::string problem) {
  CommandLine result;
  result.problem = std::move(problem);
  return result;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    // What follows "--" is a name, so "-- --help" asks for an image called --help.
    if (argument == "--") break;
    if (argument == "--help" || argument == "-h") return {Action::Help, {}, {}, {}};
    if (argument == "--version") return {Action::Version, {}, {}, {}};
  }

  CommandLine result;
  result.action = Action::Disassemble;
  bool outputGiven = false;
  std::vector<std::string> images;
  bool optionsEnded = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (optionsEnded || !argument.starts_with("-")) {
      images.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--filter") {
      result.action = Action::Filter;
    } else if (argument.starts_with("-o")) {
      // Covers both forms: "-oout.zas" leaves "out.zas" after substr(2), while a bare "-o" takes
      // the next argument whatever it starts with.
      if (outputGiven) return Problem("-o is given twice");
      if (argument.size() > 2) {
        result.outputPath = argument.substr(2);
      } else if (index + 1 < arguments.size()) {
        result.outputPath = arguments[++index];
      } else {
        return Problem("-o needs a file name");
      }
      // An empty outputPath means standard output, so an empty name must not get through as if it
      // were a file.
      if (result.outputPath.empty()) return Problem("-o needs a file name");
      outputGiven = true;
    } else {
      return Problem("unknown option " + Quoted(argument));
    }
  }

  if (result.action == Action::Filter) {
    if (!images.empty()) return Problem("--filter reads standard input and takes no IMAGE");
    if (outputGiven) return Problem("--filter writes standard output and takes no -o");
    return result;
  }
  if (images.empty()) return Problem("no IMAGE given");
  if (images.size() > 1) return Problem("more than one IMAGE given: " + Quoted(images[1]));
  result.image = images.front();
  return result;
}

std::string HelpText() {
  return "Usage: zendis [options] IMAGE\n"
         "       zendis --filter\n"
         "\n"
         "Turns a ZENTAR memory image back into a source that zentar assembles to the\n"
         "same image. IMAGE is a .hex file (up to 1024 five-digit words, one per line)\n"
         "or a .mem file (the line @00000000, then the words).\n"
         "\n"
         "Options:\n"
         "  -o FILE      write the source to FILE instead of standard output\n"
         "  --filter     read one hexadecimal word per line on standard input and answer\n"
         "               each with its instruction, for a waveform viewer\n"
         "  --help       show this text\n"
         "  --version    show the version\n"
         "\n"
         "Exit status: 0 on success, 1 on a bad image or a file that cannot be read or\n"
         "written, 2 on a usage error.\n";
}

}  // namespace zentar::zendis
