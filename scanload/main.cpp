#include <string>
#include <vector>

#include "common/console.h"
#include "scanload/conversion.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = zentar::scanload::RunScanload(arguments);
  zentar::FlushConsole();
  return status;
}
