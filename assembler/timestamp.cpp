#include "assembler/timestamp.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

std::optional<std::time_t> ReproducibleMoment() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr) return std::nullopt;
  long long seconds = 0;
  const char* end = text + std::strlen(text);
  const auto [rest, error] = std::from_chars(text, end, seconds);
  if (*text == '\0' || error != std::errc() || rest != end || seconds < 0) {
    std::fputs("zentar: SOURCE_DATE_EPOCH is not a number of seconds; using the local clock\r\n",
               stderr);
    return std::nullopt;
  }
  return static_cast<std::time_t>(seconds);
}

}  // namespace

std::string FormatTimestamp(const std::tm& moment) {
  static constexpr char kMonths[] = "  JanFebMarAprMayJunJulAugSepOctNovDec";
  const int month = moment.tm_mon + 1;
  char text[32];
  std::snprintf(text, sizeof text, "%02d%.3s%04d-%02d:%02d:%02d", moment.tm_mday,
                kMonths + 3 * month - 1, moment.tm_year + 1900, moment.tm_hour, moment.tm_min,
                moment.tm_sec);
  return text;
}

std::string TakeTimestamp() {
  std::tm moment{};
  if (const auto pinned = ReproducibleMoment()) {
    gmtime_r(&*pinned, &moment);
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &moment);
  }
  return FormatTimestamp(moment);
}
