#include <cstdio>
#include <string>
#include <vector>

#include "common/exit_status.h"
#include "common/memory_reserve.h"
#include "common/standard_streams.h"
#include "common/stderr_note.h"
#include "common/temporary_files.h"
#include "zendis/driver.h"
#include "zendis/standard_output.h"

// No lock of the working folder: zendis writes no fixed names there, and a waveform
// viewer keeps the filter running for as long as it is open. A closed output ends the
// program as it ends any filter.
int main(int argc, char** argv) {
  zentar::SetNoteLineEnd(zentar::NoteLineEnd::kLf);
  zentar::zendis::KeepClosedOutputUnwritable();
  zentar::OpenStandardStreams();
  zentar::RemoveTemporariesOnInterrupt();
  const int status = zentar::RunWithMemoryReserve(
      [&] {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return zentar::zendis::RunZendis(arguments);
      },
      [] {
        std::fputs("zendis: error: out of memory\n", stderr);
        return zentar::exit_status::kFailure;
      });
  return std::fflush(stdout) == 0 ? status : zentar::exit_status::kFailure;
}
