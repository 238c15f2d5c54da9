// The zentar main line: banner, names, clean-up, PASS 1 to PASS 11, closing lines.
#pragma once

#include <string>

namespace zentar::assembler {

// Runs the assembler on the command tail; returns the exit status.
int RunAssembler(const std::string& commandTail);

}  // namespace zentar::assembler
