/*
 * Runs the assembler on the command line's arguments and makes its result the exit status.
 */
#include "assembler/driver.h"
#include "assembler/failure_report.h"
#include "common/command_tail.h"
#include "common/exit_status.h"
#include "common/memory_reserve.h"
#include "common/run_guard.h"

int main(int argc, char* argv[]) {
  zentar::PrepareProcess();
  // The command tail is built inside the first lambda, so that work too runs under
  // RunWithMemoryReserve.
  return zentar::RunWithMemoryReserve(
      [&] { return zentar::assembler::RunAssembler(zentar::CommandTail(argc, argv)); },
      [] {
        zentar::assembler::ReportOutOfMemoryAtStart();
        return zentar::exit_status::kFailure;
      });
}
