#include "zendis/driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "zendis/command_line.h"
#include "zendis/filter.h"
#include "zendis/image_file.h"
#include "zendis/source_listing.h"

namespace zentar::zendis {

namespace {

constexpr const char* kVersion = "1.0";

void PrintError(const std::string& where, const std::string& message) {
  std::fprintf(stderr, "%s: error: %s\n", where.c_str(), message.c_str());
}

// Lines end with CR LF, as in every text file of the tool chain.
std::string SourceText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Writes all of `text`; on a failure the message names `name` and the reason.
bool WriteAll(std::FILE* file, const std::string& text, const std::string& name) {
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
    PrintError(name, std::string("cannot write: ") + std::strerror(errno));
    return false;
  }
  return true;
}

// The source goes to a file only when it is complete; a file cut short is removed.
int WriteSource(const std::string& path, const std::string& text) {
  if (path.empty())
    return WriteAll(stdout, text, "standard output") ? exit_status::kSuccess
                                                     : exit_status::kBadInput;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    PrintError(path, std::string("cannot write: ") + std::strerror(errno));
    return exit_status::kBadInput;
  }
  bool written = WriteAll(file, text, path);
  if (std::fclose(file) != 0 && written) {
    PrintError(path, std::string("cannot write: ") + std::strerror(errno));
    written = false;
  }
  if (written) return exit_status::kSuccess;
  std::remove(path.c_str());
  return exit_status::kBadInput;
}

int Disassemble(const CommandLine& command) {
  const Image image = ReadImageFile(command.image);
  if (image.error) {
    const std::string where = image.error->line == 0
                                  ? command.image
                                  : command.image + ":" + std::to_string(image.error->line);
    PrintError(where, image.error->message);
    return exit_status::kBadInput;
  }
  return WriteSource(command.outputPath, SourceText(SourceLines(command.image, image.words)));
}

}  // namespace

int RunZendis(const std::vector<std::string>& arguments) {
  const CommandLine command = ParseCommandLine(arguments);
  switch (command.action) {
    case Action::Help:
      std::fputs(HelpText().c_str(), stdout);
      return exit_status::kSuccess;
    case Action::Version:
      std::printf("zendis %s\n", kVersion);
      return exit_status::kSuccess;
    case Action::Filter:
      RunFilter(std::cin, std::cout);
      return exit_status::kSuccess;
    case Action::Disassemble:
      return Disassemble(command);
    case Action::UsageError:
      break;
  }
  PrintError("zendis", command.problem);
  std::fputs("Try 'zendis --help' for more information.\n", stderr);
  return exit_status::kUsageError;
}

}  // namespace zentar::zendis
