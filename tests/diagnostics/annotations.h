// Expected diagnostics written into a source, on the line they belong to:
//
//     JUMP strat        ; error: 'strat' is not a line label or a 3-digit address
//     loop LOAD s0, 01  ; error@1: 'loop' is not an instruction or directive ...
//
// Each "; error: MESSAGE" or "; warning: MESSAGE" in a line's comment expects the line
// "FILE:LINE:COLUMN: error: MESSAGE". LINE is the line's own number. COLUMN is given
// after an "@", or else it is where the first text that MESSAGE quotes ('strat') stands
// in the line as a word of its own, before the comment. A line may carry several.
// Whatever reports the diagnostics (zentar on standard error, the language server) is
// checked by comparing its lines with these.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentar::test_support {

struct ExpectedDiagnostics {
  std::vector<std::string> lines;     // "FILE:LINE:COLUMN: SEVERITY: MESSAGE", in file order
  std::vector<std::string> problems;  // annotations whose column cannot be told
};

// `source` as lines ended by LF, CR LF or CR; columns count characters as an editor
// shows them (a UTF-8 sequence is one, a TAB is one).
ExpectedDiagnostics ExpectedFromAnnotations(std::string_view fileName, std::string_view source);

}  // namespace zentar::test_support
