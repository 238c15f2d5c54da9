// A FIFO at an input or output name: the program waits for the other end, as a pipe
// should, but says so on standard error first, and then reads or writes what it would
// with a file there.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/robustness/program_runs.h"

namespace zentar::robustness {

namespace {

// In the cases below `fifo` is either `run.output` itself or, when `programWrites` is false, a
// name among the ChainInputs() files, since the test looks its bytes up with `inputs.at`.
struct FifoCase {
  std::string name;
  ProgramRun run;
  std::string fifo;       // the name in `run` that is a FIFO
  bool programWrites;     // an output rather than an input
  std::string errorLine;  // what standard error says, with the program's own line end
};

void PrintTo(const FifoCase& fifoCase, std::ostream* out) { *out << fifoCase.name; }

// The line end is left to each case: the chainprep and scanload cases add "\r\n", the zendis ones
// "\n".
const char kWaitsForReader[] = " is a FIFO; waiting for a program to read it";
const char kWaitsForWriter[] = " is a FIFO; waiting for a program to write it";

// Returns once read gives 0, which on a pipe or FIFO means that every write end is closed.
std::string ReadAll(int descriptor) {
  std::string got;
  char buffer[65536];
  for (ssize_t count; (count = ::read(descriptor, buffer, sizeof buffer)) > 0;)
    got.append(buffer, static_cast<std::size_t>(count));
  return got;
}

// One write may take only part of the bytes, so `done` moves on by what was taken; empty `bytes`
// write nothing. The ASSERT leaves this function only, not the test that called it.
void WriteAll(int descriptor, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    ASSERT_GT(count, 0);
    done += static_cast<std::size_t>(count);
  }
}

class FifoNames : public testing::TestWithParam<FifoCase> {};

TEST_P(FifoNames, TheWaitIsSaidAndTheBytesAreThoseOfAFile) {
  const FifoCase& fifoCase = GetParam();
  const ProgramRun& run = fifoCase.run;
  const Files inputs = ChainInputs();
  const std::string output = fifoCase.programWrites ? fifoCase.fifo : run.output;

  // The same run with plain files throughout gives the bytes to compare with.
  test_support::TempDir alone;
  WriteFiles(alone.path(), inputs);
  const auto expected = test_support::Run(test_support::ProgramPath(run.program), run.arguments,
                                          alone.path(), run.typed);
  ASSERT_EQ(expected.exitStatus, 0) << expected.output << expected.errors;

  test_support::TempDir folder;
  Files kept = inputs;
  // mkfifo fails on a name that exists. ChainInputs() holds a scanload.cnf, so ChainprepOutput
  // needs this erase; for demo.svf it removes nothing.
  kept.erase(fifoCase.fifo);
  WriteFiles(folder.path(), kept);
  const fs::path fifo = folder / fifoCase.fifo;
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  // Started without waiting for its end, because the program stays blocked until this test opens
  // the other end of the FIFO.
  test_support::StartedChild child =
      test_support::StartChild(test_support::ProgramPath(run.program), run.arguments, folder.path(),
                               test_support::TestEnvironment(), test_support::ChildErrors::kKept);
  WriteAll(child.input, run.typed);
  ::close(child.input);
  // Read before the FIFO is opened here: once both ends are open the program goes on, and the
  // message would no longer show that it came first.
  const std::string said = test_support::ReadUntil(child.errors, fifoCase.errorLine, 30);
  EXPECT_NE(said.find(fifoCase.errorLine), std::string::npos) << said;

  std::string throughFifo;
  if (fifoCase.programWrites) {
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    throughFifo = ReadAll(reader);
    ::close(reader);
  } else {
    // This open blocks until the program has the FIFO open for reading. The close after the write
    // gives the program its end of file.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    WriteAll(writer, inputs.at(fifoCase.fifo));
    ::close(writer);
  }
  // Both pipes are drained before waitpid, as a child blocked on a full pipe would never exit.
  ReadAll(child.output);
  ReadAll(child.errors);
  int status = 0;
  ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
  ::close(child.output);
  ::close(child.errors);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const std::string wanted = test_support::ReadFile(alone / output);
  // Bytes read from a FIFO are gone from it, so an output FIFO is judged by `throughFifo`; opening
  // it again would block with no writer left.
  EXPECT_EQ(fifoCase.programWrites ? throughFifo : test_support::ReadFile(folder / output), wanted);
}

// The two scanload cases share one run, with the FIFO first at its output and then at its image;
// so do the two zendis cases. The lambda makes `name` the test's suffix, so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    EveryProgramThatWaits, FifoNames,
    testing::Values(FifoCase{"ChainprepOutput",
                             {"chainprep", {}, "1 0 0\n", "scanload.cnf"},
                             "scanload.cnf",
                             true,
                             std::string("chainprep: scanload.cnf") + kWaitsForReader + "\r\n"},
                    FifoCase{"ScanloadOutput",
                             {"scanload", {"demo.hex", "demo.svf"}, "", "demo.svf"},
                             "demo.svf",
                             true,
                             std::string("scanload: demo.svf") + kWaitsForReader + "\r\n"},
                    FifoCase{"ScanloadImage",
                             {"scanload", {"demo.hex", "demo.svf"}, "", "demo.svf"},
                             "demo.hex",
                             false,
                             std::string("scanload: demo.hex") + kWaitsForWriter + "\r\n"},
                    FifoCase{"ZendisOutput",
                             {"zendis", {"-o", "back.zas", "demo.hex"}, "", "back.zas"},
                             "back.zas",
                             true,
                             std::string("zendis: back.zas") + kWaitsForReader + "\n"},
                    FifoCase{"ZendisImage",
                             {"zendis", {"-o", "back.zas", "demo.hex"}, "", "back.zas"},
                             "demo.hex",
                             false,
                             std::string("zendis: demo.hex") + kWaitsForWriter + "\n"}),
    [](const testing::TestParamInfo<FifoCase>& param) { return param.param.name; });

}  // namespace

}  // namespace zentar::robustness
