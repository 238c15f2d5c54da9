// zendis from its arguments to its exit status.
#pragma once

#include <string>
#include <vector>

#include "common/exit_status.h"

namespace zentar::zendis {

// Reads the image, then writes its source; or runs the filter. Messages go to standard
// error as "IMAGE:LINE: error: ...".
int RunZendis(const std::vector<std::string>& arguments);

}  // namespace zentar::zendis
