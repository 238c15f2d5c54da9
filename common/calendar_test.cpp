/*
 * Checks the month table entry by entry, then the wrap on both sides of the year.
 */
#include "common/calendar.h"

#include <gtest/gtest.h>

namespace zentar {

namespace {

TEST(MonthAbbreviation, CountsFromZeroAsStdTmDoesAndWrapsOutsideTheYear) {
  const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int month = 0; month < 12; ++month) EXPECT_EQ(MonthAbbreviation(month), months[month]);
  EXPECT_EQ(MonthAbbreviation(12), "Jan");
  EXPECT_EQ(MonthAbbreviation(-1), "Dec");
  // Below -12, adding 12 once without the first remainder would still leave a negative index.
  EXPECT_EQ(MonthAbbreviation(-13), "Dec");
}

}  // namespace

}  // namespace zentar
