/*
 * Checks the timestamp's format on hand-filled moments, then how TakeTimestamp treats
 * SOURCE_DATE_EPOCH when it is valid, empty or invalid. These last tests change the process
 * environment and unset it again at their end, so that later tests do not see it.
 */
#include "assembler/timestamp.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zentar::assembler {

namespace {

TEST(Timestamp, DayMonthYearThenTime) {
  std::tm moment{};
  moment.tm_mday = 7;
  moment.tm_mon = 2;
  moment.tm_year = 124;
  moment.tm_hour = 14;
  moment.tm_min = 3;
  moment.tm_sec = 59;
  EXPECT_EQ(FormatTimestamp(moment), "07Mar2024-14:03:59");
  moment = {};
  moment.tm_mday = 31;
  moment.tm_mon = 11;
  moment.tm_year = 99;
  EXPECT_EQ(FormatTimestamp(moment), "31Dec1999-00:00:00");
  // Months 0 and 11 are the two ends of the range.
  moment.tm_mon = 0;
  EXPECT_EQ(FormatTimestamp(moment), "31Jan1999-00:00:00");
}

TEST(Timestamp, SourceDateEpochPinsTheMomentInUtc) {
  ::setenv("TZ", "America/New_York", 1);
  ::setenv("SOURCE_DATE_EPOCH", "1709820239", 1);
  // The zone set above is five hours behind UTC on this date, so a local reading would give
  // 09:03:59.
  EXPECT_EQ(TakeTimestamp(), "07Mar2024-14:03:59");
  ::setenv("SOURCE_DATE_EPOCH", "0", 1);
  // Zero is a valid moment, not a sign of an unset variable.
  EXPECT_EQ(TakeTimestamp(), "01Jan1970-00:00:00");
  ::setenv("SOURCE_DATE_EPOCH", "253402300799", 1);
  // The last second whose year has four digits.
  EXPECT_EQ(TakeTimestamp(), "31Dec9999-23:59:59");
  ::unsetenv("SOURCE_DATE_EPOCH");
  ::unsetenv("TZ");
}

TEST(Timestamp, EmptySourceDateEpochCountsAsUnset) {
  ::setenv("SOURCE_DATE_EPOCH", "", 1);
  testing::internal::CaptureStderr();
  const std::string stamp = TakeTimestamp();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The clock's value cannot be predicted, so only the length is checked: 9 for the date, 1 for
  // the dash, 8 for the time.
  EXPECT_EQ(stamp.size(), 18u);
  EXPECT_NE(stamp, "01Jan1970-00:00:00");
  ::unsetenv("SOURCE_DATE_EPOCH");
}

TEST(Timestamp, InvalidSourceDateEpochFallsBackToTheClock) {
  // The last value is one second past the end of year 9999, the first to be refused.
  for (const char* invalid :
       {"12x", "-5", "soon", "99999999999999999999999", "99999999999999999", "253402300800"}) {
    ::setenv("SOURCE_DATE_EPOCH", invalid, 1);
    testing::internal::CaptureStderr();
    const std::string stamp = TakeTimestamp();
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stamp.size(), 18u) << invalid;
    EXPECT_NE(stamp, "01Jan1970-00:00:00") << invalid;
    EXPECT_EQ(warning,
              "zentar: SOURCE_DATE_EPOCH is not a number of seconds; using the local clock\r\n")
        << invalid;
  }
  ::unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace

}  // namespace zentar::assembler
