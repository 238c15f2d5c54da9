// A built program running beside the test, to be talked to and interrupted mid-run.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar::test_support {

class RunningProgram {
 public:
  // Starts `program` in `directory` with the test environment of Run; its standard input
  // stays open until CloseInput or the end. Its standard error is dropped unless `errors`
  // says otherwise.
  RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& directory,
                 ChildErrors errors = ChildErrors::kDiscarded);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  void Type(const std::string& text);
  void CloseInput();
  // Reads standard output until it holds `text`; false when the program ended or
  // `timeoutSeconds` passed first.
  bool WaitForOutput(const std::string& text, int timeoutSeconds = 30);
  void Signal(int signalNumber);
  // Waits for the end (closing the input first): the exit status, or -signal when a
  // signal ended it.
  int Wait();
  const std::string& output() const { return output_; }

 private:
  pid_t child_ = -1;
  int status_ = -1;
  int input_ = -1;
  int fromChild_ = -1;
  std::string output_;
};

}  // namespace zentar::test_support
