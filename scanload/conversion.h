// The main line of scanload: the memory image and scanload.cnf become one SVF file.
#pragma once

#include <string>
#include <vector>

namespace zentar::scanload {

// `arguments` are those after the program name; returns the exit status.
int RunScanload(const std::vector<std::string>& arguments);

}  // namespace zentar::scanload
