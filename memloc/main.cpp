#include <iostream>

#include "common/command_tail.h"
#include "memloc/driver.h"

int main(int argc, char* argv[]) {
  return zentar::memloc::RunMemloc(zentar::CommandTail(argc, argv), std::cin);
}
