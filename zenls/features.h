// The answers zenls gives about one document, each the JSON `result` of its request
// (or the params of its notification). A request that cannot be answered throws
// RequestError.
#pragma once

#include <string>

#include "zenls/document.h"
#include "zenls/protocol.h"

namespace zentar::zenls {

// The whole textDocument/publishDiagnostics notification, as text: every finding of the
// analysis.
std::string PublishDiagnostics(const Document& document);
// textDocument/hover: an instruction's address, word and operands; a name's value.
json Hover(const Document& document, const Position& position);
// textDocument/definition, references, prepareRename and rename for labels, constants
// and register names.
json Definition(const Document& document, const Position& position);
json References(const Document& document, const Position& position, bool withDefinition);
json PrepareRename(const Document& document, const Position& position);
json Rename(const Document& document, const Position& position, const std::string& newName);
// textDocument/documentSymbol: the labels, constants and register names.
json DocumentSymbols(const Document& document);
// textDocument/completion: what may stand at the position.
json Completion(const Document& document, const Position& position);
// textDocument/formatting: the whole text as zentar's reformatted file, in the
// document's own line ends; no edits for a source with errors.
json Formatting(const Document& document);

// The analysis's place of a position, or RequestError for one outside the document.
assembler::SourceSpan PlaceOf(const Document& document, const Position& position);

}  // namespace zentar::zenls
