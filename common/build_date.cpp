#include "common/build_date.h"

#include <cstdio>

#include "common/calendar.h"
#include "common/pinned_moment.h"

namespace zentar {

namespace {

// The compiler writes "Mmm dd yyyy" with a blank-padded day: already the banner's form.
constexpr char kCompileDate[] = __DATE__;
static_assert(sizeof kCompileDate == 12, "__DATE__ is expected as \"Mmm dd yyyy\"");

}  // namespace

std::string FormatBuildDate(const std::tm& day) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3s %2d %04d", MonthAbbreviation(day.tm_mon).data(),
                day.tm_mday, day.tm_year + 1900);
  return text;
}

std::string BuildDate(std::string_view program) {
  if (const auto pinned = PinnedMoment(program, "the build date")) {
    std::tm day{};
    if (gmtime_r(&*pinned, &day) != nullptr) return FormatBuildDate(day);
  }
  return kCompileDate;
}

}  // namespace zentar
