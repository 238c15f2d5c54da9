#include "common/build_date.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The compiler writes "Mmm dd yyyy" with a blank-padded day: already the banner's form.
constexpr char kCompileDate[] = __DATE__;
static_assert(sizeof kCompileDate == 12, "__DATE__ is expected as \"Mmm dd yyyy\"");

std::optional<std::time_t> ReproducibleMoment(std::string_view program) {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr) return std::nullopt;
  long long seconds = 0;
  const char* end = text + std::strlen(text);
  const auto [rest, error] = std::from_chars(text, end, seconds);
  if (*text == '\0' || error != std::errc() || rest != end || seconds < 0) {
    std::fprintf(stderr,
                 "%.*s: SOURCE_DATE_EPOCH is not a number of seconds; using the build date\r\n",
                 static_cast<int>(program.size()), program.data());
    return std::nullopt;
  }
  return static_cast<std::time_t>(seconds);
}

}  // namespace

std::string FormatBuildDate(const std::tm& day) {
  static constexpr char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  char text[32];
  std::snprintf(text, sizeof text, "%.3s %2d %04d", kMonths + 3 * (day.tm_mon % 12), day.tm_mday,
                day.tm_year + 1900);
  return text;
}

std::string BuildDate(std::string_view program) {
  if (const auto pinned = ReproducibleMoment(program)) {
    std::tm day{};
    if (gmtime_r(&*pinned, &day) != nullptr) return FormatBuildDate(day);
  }
  return kCompileDate;
}
