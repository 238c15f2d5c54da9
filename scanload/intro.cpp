/*
 * Prints the program's title and build date; the usage text calls the banner first and adds the
 * command line form below it.
 */
#include "scanload/intro.h"

#include "common/build_date.h"
#include "common/console.h"

namespace zentar::scanload {

void PrintBanner() {
  PrintLine();
  PrintLine();
  PrintLine("ORVIK Debugger HEX to SVF utility - ZENTAR tool chain contributors");
  PrintLine("Build date " + BuildDate("scanload") + " - Version 0.4");
}

void intro() {
  PrintBanner();
  PrintLine("scanload <input.hex> <output.svf>");
  PrintLine();
}

}  // namespace zentar::scanload
