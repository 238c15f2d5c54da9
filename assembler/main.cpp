#include "assembler/driver.h"
#include "common/command_tail.h"
#include "common/run_guard.h"

int main(int argc, char* argv[]) {
  const zentar::RunGuard guard("zentar");
  return zentar::assembler::RunAssembler(zentar::CommandTail(argc, argv));
}
