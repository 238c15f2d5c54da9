// The copy of scanload.cnf at the head of every SVF file.
#pragma once

#include "common/text_reader.h"
#include "common/text_writer.h"

namespace zentar::scanload {

// Copies the file as a DOS text file: CR characters are dropped, a character of code 26
// ends it, and every LF is written as CR LF. A last line without a line end is left open,
// so what is written next continues it. Returns false when scanload.cnf could not be read
// to its end; write failures are a Failure.
bool CopyConfiguration(TextReader& config, TextWriter& svf);

}  // namespace zentar::scanload
