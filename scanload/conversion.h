// The main line of scanload: the memory image and scanload.cnf become one SVF file.
#pragma once

#include <string>
#include <vector>

// `arguments` are those after the program name; returns the exit status.
int RunScanload(const std::vector<std::string>& arguments);
