/*
 * Resolves a cursor position to a symbol of the document's analysis and answers go-to-definition,
 * references and rename from it. The four requests share one path: the position becomes a place,
 * FindNameAt picks the symbol and the span it stands in, and Places lists the spans to report.
 * Lookups that find nothing give null, while Rename throws a RequestError so that the user sees a
 * reason. Symbols are passed as pointers into the analysis, so they must not outlive it.
 */
#include "zenls/navigation.h"

#include "assembler/checks.h"
#include "assembler/hints.h"
#include "zenls/features.h"

namespace zentar::zenls {

namespace {

json LocationOf(const Document& document, const assembler::Symbol& symbol,
                const assembler::SourceSpan& span) {
  return {{"uri", document.uri()}, {"range", ToJson(document.NameRange(span, symbol.name))}};
}

// The definition first, then the uses, each once; spans in other files are left out,
// as they belong to no open document.
std::vector<assembler::SourceSpan> Places(const assembler::Symbol& symbol, bool withDefinition) {
  std::vector<assembler::SourceSpan> places;
  // An empty file name marks a span in the open document itself.
  if (withDefinition && symbol.definition.file.empty()) places.push_back(symbol.definition);
  for (const assembler::SourceSpan& use : symbol.uses)
    if (use.file.empty()) places.push_back(use);
  return places;
}

// Names are compared exactly, with case, and the first match wins.
const assembler::Symbol* SymbolNamed(const Document& document, const std::string& name) {
  for (const assembler::Symbol& symbol : document.analysis().symbols)
    if (symbol.name == name) return &symbol;
  return nullptr;
}

}  // namespace

const char* RoleOf(assembler::SymbolKind kind) {
  switch (kind) {
    case assembler::SymbolKind::Label:
      return "label";
    case assembler::SymbolKind::Constant:
      return "constant name";
    case assembler::SymbolKind::RegisterName:
      return "register name";
  }
  // Reached only for a value the switch does not list.
  return "name";
}

// Two names can touch at one column. If one span ends at column 7 and another starts there, column
// 7 belongs to the second, even when the first is met earlier in the loop.
NameAt FindNameAt(const Document& document, const assembler::SourceSpan& place) {
  // A span that holds the column itself wins over one that only ends just before it.
  NameAt touching;
  for (const assembler::Symbol& symbol : document.analysis().symbols) {
    for (const assembler::SourceSpan& span : Places(symbol, true)) {
      if (!SpanHolds(span, place.line, place.column)) continue;
      // The end column is exclusive here, so this span really covers the place and the search can
      // stop.
      if (place.column < span.endColumn) return {&symbol, span};
      // Remembers only the first span that ends at the place, and keeps looking for one that
      // covers it.
      if (!touching.symbol) touching = {&symbol, span};
    }
  }
  return touching;
}

json Definition(const Document& document, const Position& position) {
  const NameAt name = FindNameAt(document, PlaceOf(document, position));
  // A symbol defined in another file has no location to give in this document, so it is answered
  // like no symbol at all.
  if (!name.symbol || !name.symbol->definition.file.empty()) return nullptr;
  return LocationOf(document, *name.symbol, name.symbol->definition);
}

json References(const Document& document, const Position& position, bool withDefinition) {
  const NameAt name = FindNameAt(document, PlaceOf(document, position));
  // Null means there is no name here; a name without uses gives an empty array when the definition
  // is not asked for.
  if (!name.symbol) return nullptr;
  json locations = json::array();
  for (const assembler::SourceSpan& span : Places(*name.symbol, withDefinition))
    locations.push_back(LocationOf(document, *name.symbol, span));
  return locations;
}

json PrepareRename(const Document& document, const Position& position) {
  const NameAt name = FindNameAt(document, PlaceOf(document, position));
  if (!name.symbol) return nullptr;
  // The range is that of the occurrence under the cursor, not of the definition, and the
  // placeholder is the current name for the user to edit.
  return {{"range", ToJson(document.NameRange(name.span, name.symbol->name))},
          {"placeholder", name.symbol->name}};
}

json Rename(const Document& document, const Position& position, const std::string& newName) {
  const NameAt name = FindNameAt(document, PlaceOf(document, position));
  if (!name.symbol) throw RequestError(error_code::kRequestFailed, "no label or name here");
  const std::string role = RoleOf(name.symbol->kind);
  // The empty name gets its own message before the general check of the spelling.
  if (newName.empty())
    throw RequestError(error_code::kRequestFailed, "a " + role + " cannot be empty");
  if (assembler::FindNameFault(newName) != assembler::NameFault::None)
    throw RequestError(error_code::kRequestFailed, assembler::NameProblem(role, newName));
  // Comparing pointers works because both come from the same list of symbols. Renaming a symbol to
  // its present name finds the symbol itself and is let through.
  if (const assembler::Symbol* other = SymbolNamed(document, newName);
      other && other != name.symbol)
    throw RequestError(error_code::kRequestFailed,
                       "'" + newName + "' is already a " + RoleOf(other->kind) + " (line " +
                           std::to_string(other->definition.line) + ")");
  json edits = json::array();
  // The definition is included whatever the cursor stood on, so definition and uses in this
  // document change together. Each edit covers the old name only, as measured by NameRange.
  for (const assembler::SourceSpan& span : Places(*name.symbol, true))
    edits.push_back(
        {{"range", ToJson(document.NameRange(span, name.symbol->name))}, {"newText", newName}});
  // A WorkspaceEdit: its changes are keyed by document URI, here with a single entry.
  return {{"changes", {{document.uri(), edits}}}};
}

}  // namespace zentar::zenls
