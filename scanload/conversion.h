// The main line of scanload: the memory image and scanload.cnf become one SVF file.
#pragma once

namespace zentar::scanload {

// The whole run for the command line `argv`; returns the exit status.
int RunScanload(int argc, char* argv[]);

}  // namespace zentar::scanload
