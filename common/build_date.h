// The build date that chainprep and scanload show in their banners.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace zentar {

// "Mar  7 2024": English month abbreviation, day padded with a blank to two places, year.
std::string FormatBuildDate(const std::tm& day);

// The day the program was compiled; or, when SOURCE_DATE_EPOCH holds a valid number of
// seconds since 1970, that day in UTC, so that banners can be reproduced byte for byte.
// `program` names the program in the warning about an unusable SOURCE_DATE_EPOCH.
std::string BuildDate(std::string_view program);

}  // namespace zentar
