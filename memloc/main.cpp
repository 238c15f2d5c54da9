#include <iostream>

#include "common/command_tail.h"
#include "common/run_guard.h"
#include "memloc/driver.h"

int main(int argc, char* argv[]) {
  const zentar::RunGuard guard("memloc");
  return zentar::memloc::RunMemloc(zentar::CommandTail(argc, argv), std::cin);
}
