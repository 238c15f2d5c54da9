// memloc's main line: from the banner to the BMM file.
#pragma once

#include <istream>
#include <string>

namespace zentar::memloc {

// Runs memloc on the command tail (the arguments joined by single blanks), reading
// the answer to its question from `keyboard`. Returns the exit status.
int RunMemloc(const std::string& commandTail, std::istream& keyboard);

}  // namespace zentar::memloc
