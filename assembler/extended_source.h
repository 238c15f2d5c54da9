// A source that opts into the extended language is read whole and turned into its plain
// program before the clean-up, so that the files it includes can be kept from it.
#pragma once

#include <optional>

#include "assembler/extended/front_end.h"
#include "assembler/workfiles.h"
#include "common/text_reader.h"

namespace zentar::assembler {

struct AssemblerState;

// The plain program of an opted-in source; nothing for a plain source, which is left
// unread for PASS 1.
std::optional<extended::Expansion> ReadExtendedSource(const AssemblerState& state,
                                                      TextReader& source);

// PASS 1 over the plain program, then the errors of the extended language, which set
// errorsFound.
Statements RunPass1(AssemblerState& state, extended::Expansion expansion);

}  // namespace zentar::assembler
