// Text helpers shared by the programs: space trimming, ASCII case changes, number items.
#pragma once

#include <string>
#include <string_view>

namespace zentar {

std::string TrimSpaces(std::string_view text);
std::string ToUpperText(std::string_view text);
std::string ToLowerText(std::string_view text);

// A number as the programs print it inside a line: a sign position (space or "-"),
// the decimal digits and one trailing space, so 300 becomes " 300 ".
std::string NumberItem(long long number);

bool EndsWith(std::string_view text, std::string_view ending);

}  // namespace zentar
