/*
 * Prepares the process, then runs memloc on its command tail, with standard input for the answers;
 * the second lambda turns running out of memory into a failure status.
 */
#include <iostream>

#include "common/command_tail.h"
#include "common/exit_status.h"
#include "common/memory_reserve.h"
#include "common/run_guard.h"
#include "memloc/driver.h"
#include "memloc/failure_report.h"

int main(int argc, char* argv[]) {
  zentar::PrepareProcess();
  return zentar::RunWithMemoryReserve(
      [&] { return zentar::memloc::RunMemloc(zentar::CommandTail(argc, argv), std::cin); },
      [] {
        zentar::memloc::ReportOutOfMemoryAtStart();
        return zentar::exit_status::kFailure;
      });
}
