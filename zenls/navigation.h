// The name under the cursor: which symbol of the analysis a position names.
#pragma once

#include "zenls/document.h"

namespace zentar::zenls {

struct NameAt {
  const assembler::Symbol* symbol = nullptr;  // nullptr: no name there
  assembler::SourceSpan span;                 // the definition or use it stands in
};

// The symbol whose definition or one of whose uses holds `place`.
NameAt FindNameAt(const Document& document, const assembler::SourceSpan& place);

// What a kind of name is called in messages: "label", "constant name", "register name".
const char* RoleOf(assembler::SymbolKind kind);

}  // namespace zentar::zenls
