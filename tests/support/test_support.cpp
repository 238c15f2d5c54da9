/*
 * Supplies what the tests share: program paths, temporary folders, byte-exact file access, child
 * processes and captured console output. Run goes through RunPrepared to StartChild, which makes
 * the pipes, forks and executes the program. RunPrepared then moves data through the pipes in a
 * poll loop and reaps the child. A direct caller of StartChild takes over those duties, along with
 * the returned descriptors. RunCapturingConsole runs code inside the test process instead, and
 * CaptureConsole adds the expectation that it ends without a failure.
 */
#include "tests/support/test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "common/failure.h"

extern char** environ;

namespace zentar::test_support {

std::string ProgramPath(const std::string& program) {
  if (program == "zentar") return ZENTAR_PROGRAM;
  if (program == "memloc") return MEMLOC_PROGRAM;
  if (program == "chainprep") return CHAINPREP_PROGRAM;
  if (program == "scanload") return SCANLOAD_PROGRAM;
  if (program == "zendis") return ZENDIS_PROGRAM;
  if (program == "jtagsim") return JTAGSIM_PROGRAM;
  if (program == "zenls") return ZENLS_PROGRAM;
  throw std::invalid_argument("unknown program " + program);
}

std::string NrtStandInFolder() { return NRT_STAND_IN_FOLDER; }

std::filesystem::path SourceRoot() { return SOURCE_ROOT; }

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zentar-test-XXXXXX").string();
  // mkdtemp creates the folder and writes its final name over the Xs in pattern, so path_ can be
  // set only afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports a failed removal there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WorkingDirectoryTest::SetUp() {
  // The working directory belongs to the whole process. It is saved here and restored in TearDown,
  // which runs before dir_ is destroyed, so the process is not left standing in a removed folder.
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
}

void WorkingDirectoryTest::TearDown() { std::filesystem::current_path(previous_); }

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  // Inserting an empty file's buffer sets the fail bit of bytes, yet str() still returns the empty
  // string, so an empty file reads as empty text.
  bytes << file.rdbuf();
  return bytes.str();
}

// The time limit is for silence, not for the whole call: each piece that arrives starts it anew.
// The text read so far is returned on a match, on silence, at the end and on an error alike, so
// the caller must check whether it holds wanted. It may also run on past wanted.
std::string ReadUntil(int descriptor, const std::string& wanted, int quietSeconds) {
  std::string text;
  char piece[4096];
  while (text.find(wanted) == std::string::npos) {
    pollfd ready{descriptor, POLLIN, 0};
    if (::poll(&ready, 1, quietSeconds * 1000) <= 0) break;
    const ssize_t got = ::read(descriptor, piece, sizeof piece);
    if (got <= 0) break;
    text.append(piece, static_cast<std::size_t>(got));
  }
  return text;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

std::string WithCrLf(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // Each LF gains a CR whatever stands before it: "a\nb" becomes "a\r\nb", but "a\r\nb" would
    // become "a\r\r\nb". The text should therefore come with plain LF line ends.
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

std::vector<std::string> TestEnvironment(const std::map<std::string, std::string>& extra) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    // Only the first equals sign separates, so "A=b=c" gives the name A and the value "b=c".
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  const std::map<std::string, std::string> fixed = {{"LC_ALL", "C"},
                                                    {"SOURCE_DATE_EPOCH", "1709820239"}};
  for (const auto& [name, value] : fixed) variables[name] = value;
  variables["PATH"] = NrtStandInFolder() + ":" + variables["PATH"];
  for (const auto& [name, value] : extra) variables[name] = value;
  std::vector<std::string> result;
  for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
  return result;
}

namespace {

// A NULL-ended list of pointers to the texts, for execve.
std::vector<char*> PointersTo(const std::vector<std::string>& texts) {
  // The pointers refer to the strings in texts, so that vector must stay alive and unchanged while
  // they are in use.
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

void SetNonBlocking(int descriptor) {
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
}

}  // namespace

StartedChild StartChild(const std::string& program, const std::vector<std::string>& arguments,
                        const std::filesystem::path& directory,
                        const std::vector<std::string>& environment, ChildErrors errors,
                        const std::function<void()>& prepare) {
  // Made before the fork: the child may run under a limit that leaves no room to allocate.
  std::vector<std::string> command{program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const std::vector<char*> argv = PointersTo(command);
  const std::vector<char*> envp = PointersTo(environment);
  // A value of -1 marks the error pipe as unused. The closing steps skip it, and the caller
  // receives it as the errors descriptor.
  int toChild[2], fromChild[2], errorsFromChild[2] = {-1, -1};
  if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0 ||
      (errors == ChildErrors::kKept && ::pipe(errorsFromChild) != 0))
    throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::dup2(toChild[0], STDIN_FILENO);
    ::dup2(fromChild[1], STDOUT_FILENO);
    if (errors == ChildErrors::kKept) ::dup2(errorsFromChild[1], STDERR_FILENO);
    if (errors == ChildErrors::kDiscarded) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
    for (int descriptor : {toChild[0], toChild[1], fromChild[0], fromChild[1], errorsFromChild[0],
                           errorsFromChild[1]})
      if (descriptor >= 0) ::close(descriptor);
    // The callback runs in the child once its streams are in place, so a limit it sets already
    // applies while the program is loaded.
    if (prepare) prepare();
    // Status 126 tells of a child that could not be set up, and 127 of a program that could not be
    // executed.
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  // The parent gives up its write ends, because its reads would never reach the end of the output
  // while it held one open itself.
  if (errorsFromChild[1] >= 0) ::close(errorsFromChild[1]);
  return {child, toChild[1], fromChild[0], errorsFromChild[0]};
}

RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
              const std::filesystem::path& directory, const std::string& input,
              const std::map<std::string, std::string>& extraEnvironment, int timeoutSeconds) {
  return RunPrepared({}, program, arguments, directory, input, extraEnvironment, timeoutSeconds);
}

RunResult RunPrepared(const std::function<void()>& prepare, const std::string& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& directory, const std::string& input,
                      const std::map<std::string, std::string>& extraEnvironment,
                      int timeoutSeconds) {
  std::signal(SIGPIPE, SIG_IGN);  // a program may stop reading its input early
  const StartedChild started =
      StartChild(program, arguments, directory, TestEnvironment(extraEnvironment),
                 ChildErrors::kKept, prepare);
  const pid_t child = started.pid;
  SetNonBlocking(started.input);
  SetNonBlocking(started.output);
  SetNonBlocking(started.errors);

  RunResult result;
  std::size_t inputSent = 0;
  int inputDescriptor = started.input;
  // With nothing to send, the pipe is closed at once so that the program sees the end of its input
  // instead of waiting for it.
  if (input.empty()) {
    ::close(inputDescriptor);
    inputDescriptor = -1;
  }
  bool outputOpen = true, errorsOpen = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  char buffer[65536];
  // The loop follows the two output streams, not the process, so output still in the pipes when
  // the program exits is collected too.
  while (outputOpen || errorsOpen) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      result.timedOut = true;
      break;
    }
    // The list is rebuilt in each round, and closed descriptors drop out of it. Positions shift as
    // a result: once the output has closed, the errors take index 0. That is why the code below
    // compares descriptors and not indexes.
    pollfd watched[3];
    int count = 0;
    if (outputOpen) watched[count++] = {started.output, POLLIN, 0};
    if (errorsOpen) watched[count++] = {started.errors, POLLIN, 0};
    if (inputDescriptor >= 0) watched[count++] = {inputDescriptor, POLLOUT, 0};
    if (::poll(watched, static_cast<nfds_t>(count), 200) < 0 && errno != EINTR) break;
    for (int index = 0; index < count; ++index) {
      if (watched[index].revents == 0) continue;
      const int descriptor = watched[index].fd;
      if (descriptor == inputDescriptor) {
        const ssize_t written =
            ::write(descriptor, input.data() + inputSent, input.size() - inputSent);
        if (written > 0) inputSent += static_cast<std::size_t>(written);
        // A program that has stopped reading is treated as if it had received everything, which
        // leads to the same close as a finished input. EAGAIN leaves the count alone, so those
        // bytes are tried again.
        if (written < 0 && errno != EAGAIN) inputSent = input.size();
        if (inputSent == input.size()) {
          ::close(inputDescriptor);
          inputDescriptor = -1;
        }
        continue;
      }
      const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
      if (got > 0) {
        (descriptor == started.output ? result.output : result.errors).append(buffer, got);
      } else if (got == 0 || errno != EAGAIN) {
        (descriptor == started.output ? outputOpen : errorsOpen) = false;
      }
    }
  }
  if (inputDescriptor >= 0) ::close(inputDescriptor);
  ::close(started.output);
  ::close(started.errors);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal, such as the kill after a timeout, leaves exitStatus at its initial
  // value.
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
}

ConsoleRun RunCapturingConsole(const std::function<void()>& action) {
  ConsoleRun run;
  testing::internal::CaptureStdout();
  try {
    action();
  } catch (const Failure& failed) {
    run.failureNumber = failed.number;
  } catch (...) {
    std::fflush(stdout);
    // The capture has to end before the exception travels on, or standard output would stay
    // redirected for the tests that follow. The captured text is discarded.
    testing::internal::GetCapturedStdout();
    throw;
  }
  std::fflush(stdout);
  run.output = testing::internal::GetCapturedStdout();
  return run;
}

std::string CaptureConsole(const std::function<void()>& action) {
  ConsoleRun run = RunCapturingConsole(action);
  // The check does not stop the test, so the output printed before a failure is still returned.
  EXPECT_EQ(run.failureNumber, 0) << "the action ended with a failure";
  return run.output;
}

bool ToolAvailable(const std::string& tool) {
  // The exit status of the shell's own lookup gives the answer, and the redirections keep its
  // messages out of the test log.
  const std::string command = "command -v '" + tool + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool ToolsRequired() {
  const char* required = std::getenv("ZENTAR_REQUIRE_TOOLS");
  // Only the exact value "1" counts; an unset variable, "0" or "yes" all give false.
  return required != nullptr && std::string(required) == "1";
}

}  // namespace zentar::test_support
