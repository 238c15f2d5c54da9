// The assembly timestamp, "07Mar2024-14:03:59", taken once per run.
#pragma once

#include <ctime>
#include <string>

namespace zentar::assembler {

std::string FormatTimestamp(const std::tm& moment);

// The local time now; or, when SOURCE_DATE_EPOCH holds a valid number of seconds
// since 1970, that moment in UTC, so that outputs can be reproduced byte for byte.
std::string TakeTimestamp();

}  // namespace zentar::assembler
