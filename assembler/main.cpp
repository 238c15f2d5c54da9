#include <string>

#include "assembler/driver.h"

// The platform hands over separate arguments; the assembler takes them as one tail.
int main(int argc, char* argv[]) {
  std::string tail;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) tail += ' ';
    tail += argv[index];
  }
  return RunAssembler(tail);
}
