#include <cstdio>
#include <string>
#include <vector>

#include "zendis/driver.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = zentar::zendis::RunZendis(arguments);
  return std::fflush(stdout) == 0 ? status : 1;
}
