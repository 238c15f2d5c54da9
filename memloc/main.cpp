#include <iostream>
#include <string>

#include "memloc/driver.h"

// The platform hands over separate arguments; memloc takes them as one tail.
int main(int argc, char* argv[]) {
  std::string tail;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) tail += ' ';
    tail += argv[index];
  }
  return RunMemloc(tail, std::cin);
}
