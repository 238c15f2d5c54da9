/*
 * Prints the banner; the program tests find the date by its position, so it has to stay on the
 * fourth line of the output.
 */
#include "chainprep/intro.h"

#include <string>

#include "common/build_date.h"
#include "common/console.h"

namespace zentar::chainprep {

void intro() {
  PrintLine("Scanload Setup Utility");
  PrintLine("=====================");
  PrintLine("Written by the ZENTAR tool chain contributors");
  PrintLine("Build date " + BuildDate("chainprep") + " - Version 0.4");
  PrintLine("Questions and fault reports: see the project's issue tracker");
  PrintLine();
}

}  // namespace zentar::chainprep
