/*
 * Runs programs under an address-space or file-size limit that is applied between fork and exec,
 * so the test process keeps its own limits. SetLimit wraps the limit in a callback for the child.
 * RunUnderLimit passes it to RunPrepared, which holds the whole input and output in memory, while
 * RunUnderAddressLimit passes it to StartChild and streams the pipes itself.
 * SweepAddressSpaceLimits repeats RunUnderLimit with rising limits, so that allocation fails at
 * many different points of the program.
 */
#include "tests/support/resource_limits.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>

namespace zentar::test_support {

namespace {

constexpr std::size_t kKeptOutput = 1 << 16;

// In the child, before it becomes the program.
std::function<void()> SetLimit(Limit limit, std::uint64_t bytes) {
  // The values are captured by copy because the callback runs after SetLimit has returned.
  return [limit, bytes] {
    // An ignored signal stays ignored across exec, so the write that crosses a file-size
    // limit fails with EFBIG instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit value{bytes, bytes};
    if (::setrlimit(limit == Limit::kAddressSpace ? RLIMIT_AS : RLIMIT_FSIZE, &value) != 0)
      ::_exit(126);
  };
}

}  // namespace

bool AddressLimitsWork() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

RunResult RunUnderLimit(Limit limit, std::uint64_t bytes, const std::string& program,
                        const std::vector<std::string>& arguments,
                        const std::filesystem::path& directory, const std::string& input) {
  return RunPrepared(SetLimit(limit, bytes), program, arguments, directory, input);
}

LimitedRun RunUnderAddressLimit(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::filesystem::path& directory, std::size_t limitBytes,
                                const InputSource& input, int timeoutSeconds) {
  std::signal(SIGPIPE, SIG_IGN);  // the program may stop reading its input early
  // With kShared the child writes to the test's own standard error, so there is no third pipe to
  // drain or close here.
  const StartedChild started =
      StartChild(program, arguments, directory, TestEnvironment(), ChildErrors::kShared,
                 SetLimit(Limit::kAddressSpace, limitBytes));
  const pid_t child = started.pid;
  const int output = started.output;
  int inputDescriptor = started.input;
  ::fcntl(inputDescriptor, F_SETFL, ::fcntl(inputDescriptor, F_GETFL) | O_NONBLOCK);
  ::fcntl(output, F_SETFL, ::fcntl(output, F_GETFL) | O_NONBLOCK);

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
  // The first piece is fetched before the loop because a write of zero bytes would return 0, which
  // neither branch below treats as progress.
  nextPiece();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  std::vector<char> buffer(1 << 16);
  for (bool outputOpen = true; outputOpen;) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      result.timedOut = true;
      break;
    }
    pollfd watched[2] = {{output, POLLIN, 0}, {inputDescriptor, POLLOUT, 0}};
    if (::poll(watched, inputDescriptor >= 0 ? 2 : 1, 200) < 0 && errno != EINTR) break;
    if (inputDescriptor >= 0 && watched[1].revents != 0) {
      // A write may take part of a piece. If 65536 of 100000 bytes go out, sent becomes 65536 and
      // the next round offers the remaining 34464. On EAGAIN nothing moves and the same bytes are
      // offered again.
      const ssize_t written = ::write(inputDescriptor, piece.data() + sent, piece.size() - sent);
      if (written < 0 && errno != EAGAIN) {
        ::close(inputDescriptor);  // the program has stopped reading
        inputDescriptor = -1;
      } else if (written > 0 && (sent += static_cast<std::size_t>(written)) == piece.size()) {
        nextPiece();
      }
    }
    if (watched[0].revents == 0) continue;
    const ssize_t got = ::read(output, buffer.data(), buffer.size());
    if (got > 0) {
      result.outputBytes += static_cast<std::uint64_t>(got);
      result.outputEnd.append(buffer.data(), static_cast<std::size_t>(got));
      // Cutting from above 128 KiB down to 64 KiB means that more than 64 KiB must arrive before
      // the next cut, so the text is not shifted on every read.
      if (result.outputEnd.size() > 2 * kKeptOutput)
        result.outputEnd.erase(0, result.outputEnd.size() - kKeptOutput);
    } else if (got == 0 || errno != EAGAIN) {
      outputOpen = false;
    }
  }
  if (inputDescriptor >= 0) ::close(inputDescriptor);
  ::close(output);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  if (result.outputEnd.size() > kKeptOutput)
    result.outputEnd.erase(0, result.outputEnd.size() - kKeptOutput);
  return result;
}

int SweepAddressSpaceLimits(
    const std::string& program, const std::vector<std::string>& arguments, const std::string& input,
    const std::function<void(const std::filesystem::path&)>& prepare,
    const std::function<void(const RunResult&, const std::filesystem::path&)>& checkFailure) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  int failures = 0;
  for (std::uint64_t limit = 2 * kMiB; limit < 64 * kMiB; limit += 8 * 1024) {
    // Each limit gets a fresh folder, so what a failed run leaves behind cannot influence the next
    // one.
    TempDir work;
    prepare(work.path());
    const RunResult result =
        RunUnderLimit(Limit::kAddressSpace, limit, program, arguments, work.path(), input);
    if (result.exitStatus == 127 && result.output.empty()) continue;
    if (result.exitStatus == 0) return failures;
    EXPECT_EQ(result.exitStatus, 1) << "limit " << limit << ": " << result.errors;
    // EXPECT_EQ lets the test go on, so the sweep stops here itself. Otherwise one wrong status
    // could be reported at thousands of limits, since 62 MiB in 8 KiB steps makes 7936 of them.
    if (result.exitStatus != 1) return failures;
    SCOPED_TRACE("limit " + std::to_string(limit));
    checkFailure(result, work.path());
    ++failures;
  }
  ADD_FAILURE() << program << " did not complete under any limit up to 64 MiB";
  return failures;
}

}  // namespace zentar::test_support
