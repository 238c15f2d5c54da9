#include "assembler/driver.h"
#include "common/command_tail.h"

int main(int argc, char* argv[]) {
  return zentar::assembler::RunAssembler(zentar::CommandTail(argc, argv));
}
