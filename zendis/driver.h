// zendis from its arguments to its exit status.
#pragma once

#include <string>
#include <vector>

namespace zentar::zendis {

namespace exit_status {
constexpr int kSuccess = 0;
constexpr int kBadInput = 1;  // an image refused, a file that cannot be read or written
constexpr int kUsageError = 2;
}  // namespace exit_status

// Reads the image, then writes its source; or runs the filter. Messages go to standard
// error as "IMAGE:LINE: error: ...".
int RunZendis(const std::vector<std::string>& arguments);

}  // namespace zentar::zendis
