// Starting the FPGA maker's NRT utility on the design, without a shell.
#pragma once

#include <string>

namespace zentar::memloc {

// Runs the first "nrt" on PATH with those arguments and waits for it; true when it
// ended with status 0. The design name reaches it as one argument, whatever characters
// it holds. NRT never outlives the run: it runs in a process group of its own, which
// Ctrl-C, SIGTERM or SIGHUP of this program ends before the program itself ends, and it
// is killed when this program dies in any other way; so no "temp.nrt" of an ended run
// can land in a later one.
bool RunNrtUtility(const std::string& designName);

}  // namespace zentar::memloc
