#include "zendis/driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "common/console.h"
#include "common/exit_status.h"
#include "common/failure.h"
#include "common/files.h"
#include "common/run_guard.h"
#include "common/text_writer.h"
#include "common/version.h"
#include "zendis/command_line.h"
#include "zendis/filter.h"
#include "zendis/image_file.h"
#include "zendis/source_listing.h"

namespace zentar::zendis {

namespace {

void PrintError(const std::string& where, const std::string& message) {
  std::fprintf(stderr, "%s: error: %s\n", where.c_str(), message.c_str());
}

// Why a file could not be written, by the failure number the writer ended with.
std::string_view FailureText(int number) {
  switch (number) {
    case failure::kAccessError:
      return "access denied";
    case failure::kFileNotFound:
    case failure::kPathNotFound:
      return "no such folder";
    case failure::kBadFileName:
      return "bad file name";
    case failure::kDiskFull:
      return "disk full";
    case failure::kTooManyFiles:
      return "too many open files";
    case failure::kOutOfMemory:
      return "out of memory";
    default:
      return "input/output error";
  }
}

// What goes to standard output is the run's result: output that was lost (a closed or
// full output, a reader gone) makes the run a failure.
int FinishStandardOutput(int status) {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
  PrintError("standard output", std::string("cannot write: ") + std::strerror(errno));
  return exit_status::kFailure;
}

// Lines end with CR LF, as in every text file of the tool chain. A file appears only
// whole: an earlier one of the name stays as it was when writing fails.
int WriteSource(const std::string& path, const std::vector<std::string>& lines) {
  if (path.empty()) {
    for (const std::string& line : lines) PrintLine(line);
    return FinishStandardOutput(exit_status::kSuccess);
  }
  try {
    // Its folder is locked while the file is written, which removes stale temporaries there.
    const RunGuard guard({FolderOf(path)}, "zendis");
    TextWriter file(path);
    for (const std::string& line : lines) file.WriteLine(line);
    file.Close();
  } catch (const Failure& failed) {
    PrintError(path, std::string("cannot write: ").append(FailureText(failed.number)));
    return exit_status::kFailure;
  }
  return exit_status::kSuccess;
}

int Disassemble(const CommandLine& command) {
  const Image image = ReadImageFile(command.image);
  if (image.error) {
    const std::string where = image.error->line == 0
                                  ? command.image
                                  : command.image + ":" + std::to_string(image.error->line);
    PrintError(where, image.error->message);
    return exit_status::kFailure;
  }
  return WriteSource(command.outputPath, SourceLines(command.image, image.words));
}

}  // namespace

int RunZendis(const std::vector<std::string>& arguments) {
  const CommandLine command = ParseCommandLine(arguments);
  switch (command.action) {
    case Action::Help:
      std::fputs(HelpText().c_str(), stdout);
      return FinishStandardOutput(exit_status::kSuccess);
    case Action::Version:
      std::printf("zendis (ZENTAR tool chain) %.*s\n", static_cast<int>(kToolChainVersion.size()),
                  kToolChainVersion.data());
      return FinishStandardOutput(exit_status::kSuccess);
    case Action::Filter: {
      const bool answered = RunFilter(std::cin, std::cout);
      return FinishStandardOutput(answered ? exit_status::kSuccess : exit_status::kFailure);
    }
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
