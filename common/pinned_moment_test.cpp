/*
 * Sets SOURCE_DATE_EPOCH to absent, valid and unusable values, and checks both the moment returned
 * and the text on standard error. The variable belongs to the whole process, so each test unsets
 * it at its end to keep it from reaching the next.
 */
#include "common/pinned_moment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zentar {

namespace {

// An empty value is how scripts unset a variable they cannot remove.
TEST(PinnedMoment, UnsetOrEmptyMeansNoPinAndNoWarning) {
  ::unsetenv("SOURCE_DATE_EPOCH");
  testing::internal::CaptureStderr();
  EXPECT_EQ(PinnedMoment("prog", "the clock"), std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ::setenv("SOURCE_DATE_EPOCH", "", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(PinnedMoment("prog", "the clock"), std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ::unsetenv("SOURCE_DATE_EPOCH");
}

TEST(PinnedMoment, ReadsWholeSecondsUpToTheLastFourDigitYear) {
  const struct {
    const char* text;
    // The last value is the largest one accepted, so the limit itself is inside the range.
    std::time_t seconds;
  } cases[] = {{"0", 0}, {"1709820239", 1709820239}, {"253402300799", 253402300799}};
  for (const auto& c : cases) {
    ::setenv("SOURCE_DATE_EPOCH", c.text, 1);
    EXPECT_EQ(PinnedMoment("prog", "the clock"), c.seconds) << c.text;
  }
  ::unsetenv("SOURCE_DATE_EPOCH");
}

TEST(PinnedMoment, AnUnusableValueWarnsOnceNamingTheProgramAndTheFallback) {
  // "12x" and "1.5" leave characters unread, and from_chars accepts neither a leading space nor a
  // plus sign. "-5" parses but is below zero, the long row of digits overflows, and 253402300800
  // is one past the limit.
  for (const char* invalid :
       {"12x", " 12", "+5", "-5", "soon", "1.5", "99999999999999999999999", "253402300800"}) {
    ::setenv("SOURCE_DATE_EPOCH", invalid, 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PinnedMoment("memloc", "the build date"), std::nullopt) << invalid;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "memloc: SOURCE_DATE_EPOCH is not a number of seconds; using the build date\r\n")
        << invalid;
  }
  ::unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace

}  // namespace zentar
