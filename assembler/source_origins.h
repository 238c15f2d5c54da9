// Where a statement stands in the files the user wrote: its own line in a plain source,
// the origin the front end noted in an extended one.
#pragma once

#include <string>

namespace zentar::assembler {

struct AssemblerState;

struct SourcePlace {
  std::string file;
  long line = 0;
};

SourcePlace PlaceOf(const AssemblerState& state, long sourceLine);

// How a message names a statement's line: "line 7", or "uart.zsi line 3" for a line of an
// included file.
std::string LineName(const AssemblerState& state, long sourceLine);

// The extra line of a console error block that names the origin of an extended source's
// statement ("        In uart.zsi, line 12: LOAD s0, count*3"); empty for a plain source.
std::string OriginLine(const AssemblerState& state, long sourceLine);

// What the log adds to a line from an included file ("  ; from uart.zsi:12"); empty for
// the source's own lines.
std::string IncludedFromNote(const AssemblerState& state, long sourceLine);

}  // namespace zentar::assembler
