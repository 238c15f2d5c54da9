/*
 * Passes the command-line arguments, without the program name, to RunZenls.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "zenls/run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zentar::zenls::RunZenls(arguments);
}
