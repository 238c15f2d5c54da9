#include "common/run_guard.h"

#include "common/standard_streams.h"
#include "common/temporary_files.h"

namespace zentar {

namespace {

// Runs before the member lock opens the folder, which must not take descriptor 0, 1 or 2.
std::string_view PrepareProcess(std::string_view program) {
  OpenStandardStreams();
  RemoveTemporariesOnInterrupt();
  return program;
}

}  // namespace

RunGuard::RunGuard(std::string_view program) : lock_(".", PrepareProcess(program)) {
  if (lock_.held()) RemoveStaleTemporaries(".");
}

}  // namespace zentar
