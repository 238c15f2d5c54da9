/*
 * Lists a document's analysed symbols as a flat array for the client's outline, in the order the
 * analysis holds them.
 */
#include "zenls/features.h"

namespace zentar::zenls {

namespace {

// The protocol's symbol kinds: a label marks code as a function does.
int SymbolKindOf(assembler::SymbolKind kind) {
  constexpr int kFunction = 12;
  constexpr int kVariable = 13;
  constexpr int kConstant = 14;
  // There is no default, so a compiler can warn when a new kind is left out.
  switch (kind) {
    case assembler::SymbolKind::Label:
      return kFunction;
    case assembler::SymbolKind::Constant:
      return kConstant;
    case assembler::SymbolKind::RegisterName:
      return kVariable;
  }
  return kVariable;
}

}  // namespace

json DocumentSymbols(const Document& document) {
  json symbols = json::array();
  for (const assembler::Symbol& symbol : document.analysis().symbols) {
    // Definitions that name a file are left out, as the range is computed against this document.
    if (!symbol.definition.file.empty()) continue;
    const json range = ToJson(document.NameRange(symbol.definition, symbol.name));
    // Both ranges are the name itself, which meets the protocol's rule that selectionRange lies
    // within range.
    symbols.push_back({{"name", symbol.name},
                       {"detail", symbol.value},
                       {"kind", SymbolKindOf(symbol.kind)},
                       {"range", range},
                       {"selectionRange", range}});
  }
  return symbols;
}

}  // namespace zentar::zenls
