/*
 * Keeps a program running while a test types to it, waits for its output, signals it and finally
 * reaps it. Type, WaitForOutput and Wait all read the same pipe and append to output_, so text
 * drained by one of them is still found by a later search. child_ also serves as the state: it is
 * positive while the program has not been reaped and -1 after Wait, which makes a second Wait
 * return the stored status.
 */
#include "tests/support/running_program.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>

#include "tests/support/test_support.h"

namespace zentar::test_support {

RunningProgram::RunningProgram(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const std::filesystem::path& directory, ChildErrors errors) {
  std::signal(SIGPIPE, SIG_IGN);  // the program may end before it has read what was typed
  const StartedChild started = StartChild(program, arguments, directory, TestEnvironment(), errors);
  child_ = started.pid;
  input_ = started.input;
  fromChild_ = started.output;
}

RunningProgram::~RunningProgram() {
  // The kill comes before Wait, because a program that ignores the end of its input would
  // otherwise keep the destructor waiting.
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    Wait();
  }
  CloseInput();
  if (fromChild_ >= 0) ::close(fromChild_);
}

void RunningProgram::Type(const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    // Output is drained meanwhile, so that a program that prints while it reads never
    // blocks on a full pipe.
    pollfd watched[2] = {{input_, POLLOUT, 0}, {fromChild_, POLLIN, 0}};
    if (::poll(watched, 2, 1000) < 0 && errno != EINTR) return;
    if (watched[1].revents != 0) {
      char buffer[65536];
      const ssize_t got = ::read(fromChild_, buffer, sizeof buffer);
      if (got > 0) output_.append(buffer, static_cast<std::size_t>(got));
    }
    // The program has closed its input, so the rest of the text is dropped without an error.
    if (watched[0].revents & (POLLERR | POLLHUP)) return;
    if (watched[0].revents & POLLOUT) {
      const ssize_t written = ::write(input_, text.data() + sent, text.size() - sent);
      if (written < 0 && errno != EINTR) return;
      if (written > 0) sent += static_cast<std::size_t>(written);
    }
  }
}

void RunningProgram::CloseInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

bool RunningProgram::WaitForOutput(const std::string& text, int timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  // The search covers everything read so far. Text that arrived before the call satisfies it at
  // once, even if an earlier wait already matched it.
  while (output_.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd watched{fromChild_, POLLIN, 0};
    if (::poll(&watched, 1, 200) <= 0) continue;
    char buffer[65536];
    const ssize_t got = ::read(fromChild_, buffer, sizeof buffer);
    if (got == 0) return false;
    if (got > 0) output_.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

void RunningProgram::Signal(int signalNumber) { ::kill(child_, signalNumber); }

int RunningProgram::Wait() {
  if (child_ < 0) return status_;
  CloseInput();
  // The rest of the output is read first, so that the program cannot block on it.
  char buffer[65536];
  for (ssize_t got; (got = ::read(fromChild_, buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno != EINTR) break;
    if (got > 0) output_.append(buffer, static_cast<std::size_t>(got));
  }
  int status = 0;
  ::waitpid(child_, &status, 0);
  child_ = -1;
  // Exit status 3 is returned as 3, and an end by SIGKILL as -9.
  status_ = WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
  return status_;
}

}  // namespace zentar::test_support
