#include <cstdio>
#include <string>
#include <vector>

#include "common/exit_status.h"
#include "common/standard_streams.h"
#include "common/temporary_files.h"
#include "zendis/driver.h"

// No folder lock: zendis writes no fixed names in the working folder, and a
// waveform viewer keeps the filter running for as long as it is open.
int main(int argc, char** argv) {
  zentar::OpenStandardStreams();
  zentar::RemoveTemporariesOnInterrupt();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = zentar::zendis::RunZendis(arguments);
  return std::fflush(stdout) == 0 ? status : zentar::exit_status::kFailure;
}
