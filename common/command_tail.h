// The command tail: the platform hands over separate arguments, but zentar and memloc
// take their command line as one text.
#pragma once

#include <string>

namespace zentar {

// The arguments after the program name, joined with single spaces.
std::string CommandTail(int argc, char* argv[]);

}  // namespace zentar
