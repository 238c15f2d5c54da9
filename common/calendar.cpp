/*
 * Looks up the name in a fixed table, by an index wrapped into range first.
 */
#include "common/calendar.h"

namespace zentar {

std::string_view MonthAbbreviation(int month) {
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // For -1, % gives -1 in C++; adding 12 makes 11, "Dec".
  return kMonths[((month % 12) + 12) % 12];
}

}  // namespace zentar
