#include "common/build_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace zentar {

namespace {

TEST(FormatBuildDate, PadsTheDayWithABlank) {
  std::tm day{};
  day.tm_year = 124;
  day.tm_mon = 2;
  day.tm_mday = 7;
  EXPECT_EQ(FormatBuildDate(day), "Mar  7 2024");
  day.tm_mon = 11;
  day.tm_mday = 25;
  EXPECT_EQ(FormatBuildDate(day), "Dec 25 2024");
}

TEST(BuildDate, PinnedIsThatDayInUtcElseTheCompileDate) {
  ::setenv("TZ", "Pacific/Kiritimati", 1);  // UTC+14: a local day would be the next one
  ::setenv("SOURCE_DATE_EPOCH", "1709820239", 1);
  EXPECT_EQ(BuildDate("test"), "Mar  7 2024");
  ::setenv("SOURCE_DATE_EPOCH", "946684799", 1);
  EXPECT_EQ(BuildDate("test"), "Dec 31 1999");
  ::unsetenv("SOURCE_DATE_EPOCH");
  ::unsetenv("TZ");
  // The compiler's form of the day of the build (another unit, so maybe another day).
  EXPECT_TRUE(std::regex_match(BuildDate("test"),
                               std::regex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                          "[ 123][0-9] [0-9]{4}")));
}

}  // namespace

}  // namespace zentar
