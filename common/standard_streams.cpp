#include "common/standard_streams.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>

namespace zentar {

namespace {

// A handler rather than SIG_IGN: a handled signal goes back to its default at exec.
extern "C" void PassOverBrokenPipe(int) {}

}  // namespace

void OpenStandardStreams() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // open takes the lowest free descriptor; the ones below this one are open already.
    const int opened = ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != descriptor) ::close(opened);
  }
}

void KeepRunningWhenConsoleCloses() {
  struct sigaction previous {};
  if (::sigaction(SIGPIPE, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = PassOverBrokenPipe;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace zentar
