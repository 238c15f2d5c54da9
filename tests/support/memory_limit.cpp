/*
 * Starts a program in a forked child with a capped address space, then feeds and drains it from
 * one poll loop. Both pipe ends kept by the parent are non-blocking, so a child that is slow to
 * read cannot keep the parent from collecting its output. The input source is asked for a new
 * piece once the last one is fully written, and only the tail of the output is held. After the
 * loop the pipes are closed, the child is reaped and its status is decoded.
 */
#include "tests/support/memory_limit.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>

#include "tests/support/test_support.h"

namespace zentar::test_support {

namespace {
constexpr std::size_t kKeptOutput = 1 << 16;
}

bool AddressLimitsWork() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#else
  return true;
#endif
}

LimitedRun RunUnderAddressLimit(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::filesystem::path& directory, std::size_t limitBytes,
                                const InputSource& input, int timeoutSeconds) {
  std::signal(SIGPIPE, SIG_IGN);  // the program may stop reading its input early
  const std::vector<std::string> environment = TestEnvironment();
  // The arrays are built before the fork, so the child allocates nothing for them once its limit
  // is in force. They point into the strings of program, arguments and environment, which must
  // stay unchanged until execve.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& variable : environment)
    envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);

  int toChild[2], fromChild[2];
  if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::dup2(toChild[0], STDIN_FILENO);
    ::dup2(fromChild[1], STDOUT_FILENO);
    // The child has to drop its copy of toChild[1] in particular: while it held that write end
    // itself, it would never see the end of its input.
    for (int descriptor : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(descriptor);
    const rlimit limit{limitBytes, limitBytes};
    if (::chdir(directory.c_str()) != 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  int inputDescriptor = toChild[1];
  ::fcntl(inputDescriptor, F_SETFL, ::fcntl(inputDescriptor, F_GETFL) | O_NONBLOCK);
  ::fcntl(fromChild[0], F_SETFL, ::fcntl(fromChild[0], F_GETFL) | O_NONBLOCK);

  LimitedRun result;
  std::string piece;
  std::size_t sent = 0;
  const auto nextPiece = [&] {
    piece = input ? input() : std::string();
    sent = 0;
    if (piece.empty()) {
      ::close(inputDescriptor);
      inputDescriptor = -1;
    }
  };
  nextPiece();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  std::vector<char> buffer(1 << 16);
  for (bool outputOpen = true; outputOpen;) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      result.timedOut = true;
      break;
    }
    pollfd watched[2] = {{fromChild[0], POLLIN, 0}, {inputDescriptor, POLLOUT, 0}};
    // A count of 1 leaves the closed input out of the poll. The 200 ms wait brings the loop back
    // to the deadline check even when the child is silent.
    if (::poll(watched, inputDescriptor >= 0 ? 2 : 1, 200) < 0 && errno != EINTR) break;
    if (inputDescriptor >= 0 && watched[1].revents != 0) {
      const ssize_t written = ::write(inputDescriptor, piece.data() + sent, piece.size() - sent);
      if (written < 0 && errno != EAGAIN) {
        ::close(inputDescriptor);  // the program has stopped reading
        inputDescriptor = -1;
      } else if (written > 0 && (sent += static_cast<std::size_t>(written)) == piece.size()) {
        nextPiece();
      }
    }
    if (watched[0].revents == 0) continue;
    const ssize_t got = ::read(fromChild[0], buffer.data(), buffer.size());
    if (got > 0) {
      result.outputBytes += static_cast<std::uint64_t>(got);
      result.outputEnd.append(buffer.data(), static_cast<std::size_t>(got));
      if (result.outputEnd.size() > 2 * kKeptOutput)
        result.outputEnd.erase(0, result.outputEnd.size() - kKeptOutput);
    } else if (got == 0 || errno != EAGAIN) {
      outputOpen = false;
    }
  }
  if (inputDescriptor >= 0) ::close(inputDescriptor);
  ::close(fromChild[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  // The loop lets the tail grow to as much as 128 KiB before cutting it, so a last cut brings it
  // down to the promised 64 KiB.
  if (result.outputEnd.size() > kKeptOutput)
    result.outputEnd.erase(0, result.outputEnd.size() - kKeptOutput);
  return result;
}

}  // namespace zentar::test_support
