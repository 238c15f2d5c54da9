// The zentar main line: banner, names, clean-up, PASS 1 to PASS 11, closing lines.
#pragma once

#include <string>

namespace zentar::assembler {

// The first source error a run printed, for checks of the analysis against the passes.
struct FirstSourceError {
  long line = 0;  // 0 when the run printed none
  std::string message;
};

// Runs the assembler on the command tail; returns the exit status. `firstError`, when
// given, receives the first source error the passes printed.
int RunAssembler(const std::string& commandTail, FirstSourceError* firstError = nullptr);

}  // namespace zentar::assembler
