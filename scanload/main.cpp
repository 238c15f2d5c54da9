/*
 * Runs the conversion, then flushes the console before returning its status.
 */
#include "common/console.h"
#include "scanload/conversion.h"

int main(int argc, char* argv[]) {
  const int status = zentar::scanload::RunScanload(argc, argv);
  zentar::FlushConsole();
  return status;
}
