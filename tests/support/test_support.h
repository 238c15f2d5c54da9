// What the tests share: fresh working directories, running the built programs,
// reading and writing files byte for byte, and tools from outside the project.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zentar::test_support {

// Paths of the built programs and of the folder of the NRT stand-in.
// `program` is "zentar", "memloc", "chainprep", "scanload", "zendis", "zenls" or "jtagsim"
// (the simulated JTAG chain).
std::string ProgramPath(const std::string& program);
std::string NrtStandInFolder();
std::filesystem::path SourceRoot();

// A new empty directory, removed again when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A test fixture whose tests run with a fresh TempDir as the working directory, where
// the passes find and leave their files; the old working directory comes back after.
class WorkingDirectoryTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TempDir dir_;

 private:
  std::filesystem::path previous_;
};

struct RunResult {
  int exitStatus = -1;  // -1 when the program did not exit normally
  std::string output;   // standard output
  std::string errors;   // standard error
  bool timedOut = false;
};

// The environment of the programs the tests run, as NAME=VALUE texts: the test process's
// own with LC_ALL=C, the clock pinned by SOURCE_DATE_EPOCH (07Mar2024-14:03:59 UTC), the NRT
// stand-in first on PATH, plus `extra`.
std::vector<std::string> TestEnvironment(const std::map<std::string, std::string>& extra = {});

// A program started in a child process, with pipes to its standard input and output
// (the parent's ends); `errors` is -1 unless its standard error is kept.
struct StartedChild {
  pid_t pid = -1;
  int input = -1;
  int output = -1;
  int errors = -1;
};
enum class ChildErrors { kKept, kDiscarded, kShared };
// Starts `program` in `directory` with `environment`; `prepare` runs in the child just
// before it becomes the program (to set a limit, say). The child ends with 126 or 127
// when it cannot start the program.
StartedChild StartChild(const std::string& program, const std::vector<std::string>& arguments,
                        const std::filesystem::path& directory,
                        const std::vector<std::string>& environment, ChildErrors errors,
                        const std::function<void()>& prepare = {});

// Runs `program` (a path) with `arguments` in `directory`, feeding `input` to its
// standard input, in TestEnvironment(extraEnvironment).
RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
              const std::filesystem::path& directory, const std::string& input = {},
              const std::map<std::string, std::string>& extraEnvironment = {},
              int timeoutSeconds = 120);
// The same, with `prepare` run in the child as StartChild does.
RunResult RunPrepared(const std::function<void()>& prepare, const std::string& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& directory, const std::string& input = {},
                      const std::map<std::string, std::string>& extraEnvironment = {},
                      int timeoutSeconds = 120);

std::string ReadFile(const std::filesystem::path& path);
// What arrives on the pipe `descriptor` until it holds `wanted`, the other end closes or
// nothing comes for `quietSeconds`.
std::string ReadUntil(int descriptor, const std::string& wanted, int quietSeconds);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// Lines as the programs print and write them: each one followed by CR LF.
std::string CrLfLines(const std::vector<std::string>& lines);
// Each LF becomes CR LF: lets a fixture be written as plain lines.
std::string WithCrLf(const std::string& text);

// What `action` prints on standard output, and the number of the Failure it ended
// with (0 when it returned). The capture always ends, also when the action fails.
struct ConsoleRun {
  std::string output;
  int failureNumber = 0;
};
ConsoleRun RunCapturingConsole(const std::function<void()>& action);
// The same, for an action expected to return normally: its output only.
std::string CaptureConsole(const std::function<void()>& action);

// Whether an outside tool can be run. Where it is missing, tests skip with the reason;
// when ZENTAR_REQUIRE_TOOLS=1 (as in CI) a missing tool fails the test instead.
bool ToolAvailable(const std::string& tool);
bool ToolsRequired();

}  // namespace zentar::test_support

// Skips the current test with a visible reason if `tool` is missing, or fails it
// when tools are required.
#define REQUIRE_TOOL(tool)                                                                  \
  do {                                                                                      \
    if (!::zentar::test_support::ToolAvailable(tool)) {                                     \
      if (::zentar::test_support::ToolsRequired()) FAIL() << (tool) << " is not installed"; \
      GTEST_SKIP() << (tool) << " is not installed; install it to run this test";           \
    }                                                                                       \
  } while (false)
