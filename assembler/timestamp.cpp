/*
 * Takes the moment of the run, pinned or from the clock, and formats it as a fixed-width text.
 */
#include "assembler/timestamp.h"

#include <cstdio>

#include "common/calendar.h"
#include "common/pinned_moment.h"

namespace zentar::assembler {

std::string FormatTimestamp(const std::tm& moment) {
  char text[32];
  // A std::tm counts years from 1900 and months from 0: day 7, month 2, year 124 print as
  // "07Mar2024".
  std::snprintf(text, sizeof text, "%02d%.3s%04d-%02d:%02d:%02d", moment.tm_mday,
                MonthAbbreviation(moment.tm_mon).data(), moment.tm_year + 1900, moment.tm_hour,
                moment.tm_min, moment.tm_sec);
  return text;
}

std::string TakeTimestamp() {
  std::tm moment{};
  if (const auto pinned = PinnedMoment("zentar", "the local clock")) {
    // Read as UTC so the result does not depend on the machine's time zone.
    gmtime_r(&*pinned, &moment);
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &moment);
  }
  return FormatTimestamp(moment);
}

}  // namespace zentar::assembler
