#include "common/pinned_moment.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/stderr_note.h"

namespace zentar {

namespace {
// 31 Dec 9999 23:59:59 UTC: later moments no longer have the four-digit year the
// programs print, and some overflow the calendar conversion altogether.
constexpr long long kLastPinnableSecond = 253402300799;
}  // namespace

std::optional<std::time_t> PinnedMoment(std::string_view program, std::string_view fallback) {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  // An empty value is how scripts unset a variable they cannot remove: it counts as unset.
  if (text == nullptr || *text == '\0') return std::nullopt;
  long long seconds = 0;
  const char* end = text + std::strlen(text);
  const auto [rest, error] = std::from_chars(text, end, seconds);
  if (error != std::errc() || rest != end || seconds < 0 || seconds > kLastPinnableSecond) {
    SayOnStderr(program,
                "SOURCE_DATE_EPOCH is not a number of seconds; using " + std::string(fallback));
    return std::nullopt;
  }
  return static_cast<std::time_t>(seconds);
}

}  // namespace zentar
