#include "memloc/nrt_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <ctime>
#include <optional>
#include <vector>

#include "common/console.h"

namespace zentar::memloc {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The argument vector: nrt -ncd2nrt -nopips <design> temp.nrt.
std::vector<std::string> NrtArguments(const std::string& designName) {
  return {"nrt", "-ncd2nrt", "-nopips", designName, "temp.nrt"};
}

sigset_t SignalsWaitedFor() {
  sigset_t signals;
  ::sigemptyset(&signals);
  ::sigaddset(&signals, SIGCHLD);
  for (const int signalNumber : kEndingSignals) ::sigaddset(&signals, signalNumber);
  return signals;
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void BecomeNrt(pid_t parent, const sigset_t& parentMask, char* const* argv) {
  ::setpgid(0, 0);
  // Killed with its parent, whatever ends that; a parent already gone is checked after.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(127);
  // The keyboard stays ours: the answer to the question comes after NRT has run.
  const int nothing = ::open("/dev/null", O_RDONLY);
  if (nothing > 0) {
    ::dup2(nothing, STDIN_FILENO);
    ::close(nothing);
  }
  ::sigprocmask(SIG_SETMASK, &parentMask, nullptr);
  ::execvp(argv[0], argv);
  ::_exit(127);
}

// Waits for NRT to end. An ending signal that comes first ends NRT's whole group and is
// raised again, to be delivered as soon as the caller unblocks it. Returns the wait status.
std::optional<int> WaitForNrt(pid_t child, const sigset_t& waitedFor) {
  const timespec poll{1, 0};  // in case the end of the child is not signalled
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return status;
    if (ended < 0 && errno != EINTR) return std::nullopt;
    const int received = ::sigtimedwait(&waitedFor, nullptr, &poll);
    if (received < 0 || received == SIGCHLD) continue;
    ::kill(-child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ::raise(received);
    return status;
  }
}

}  // namespace

bool RunNrtUtility(const std::string& designName) {
  std::vector<std::string> arguments = NrtArguments(designName);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Its output goes between our rows of asterisks, so ours must be out first.
  FlushConsole();
  // An ignored SIGCHLD would have the child reaped unseen, and its status lost.
  struct sigaction childDefault {
  }, childPrevious{};
  childDefault.sa_handler = SIG_DFL;
  ::sigaction(SIGCHLD, &childDefault, &childPrevious);
  const sigset_t waitedFor = SignalsWaitedFor();
  sigset_t previousMask;
  ::sigprocmask(SIG_BLOCK, &waitedFor, &previousMask);

  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) BecomeNrt(parent, previousMask, argv.data());
  std::optional<int> status;
  if (child > 0) {
    ::setpgid(child, child);  // also here, so that the group exists before any kill
    status = WaitForNrt(child, waitedFor);
  }
  ::sigaction(SIGCHLD, &childPrevious, nullptr);
  // An ending signal that came during the wait is delivered here and ends the run.
  ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

}  // namespace zentar::memloc
