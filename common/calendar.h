// The English month abbreviations that the banners and the timestamps show.
#pragma once

#include <string_view>

namespace zentar {

// "Jan" for month 0 to "Dec" for month 11, counted as std::tm counts them; a number
// outside 0 to 11 is taken modulo 12, so that a damaged time never reads past the table.
std::string_view MonthAbbreviation(int month);

}  // namespace zentar
