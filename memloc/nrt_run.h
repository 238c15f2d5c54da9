// Starting the FPGA maker's NRT utility on the design, without a shell.
#pragma once

#include <string>

namespace zentar::memloc {

// Runs the first "nrt" on PATH with those arguments and waits for it. The design
// name reaches it as one argument, whatever characters it holds. Its exit status
// does not matter, and a utility that cannot be started leaves, like a failed run,
// no "temp.nrt" behind; both show in the output file only.
void RunNrtUtility(const std::string& designName);

}  // namespace zentar::memloc
