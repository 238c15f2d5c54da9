#include "memloc/nrt_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <vector>

#include "common/console.h"

extern char** environ;

namespace zentar::memloc {

namespace {

// The argument vector: nrt -ncd2nrt -nopips <design> temp.nrt.
std::vector<std::string> NrtArguments(const std::string& designName) {
  return {"nrt", "-ncd2nrt", "-nopips", designName, "temp.nrt"};
}

}  // namespace

void RunNrtUtility(const std::string& designName) {
  std::vector<std::string> arguments = NrtArguments(designName);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Its output goes between our rows of asterisks, so ours must be out first.
  FlushConsole();
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  // The keyboard stays ours: the answer to the question comes after NRT has run.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t child = -1;
  const int started = posix_spawnp(&child, "nrt", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace zentar::memloc
