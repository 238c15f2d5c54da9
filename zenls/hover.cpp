/*
 * Answers a hover request with plain text about whatever stands at a position. The position is
 * turned into a source place, which is tried first as a symbol's name and then against the
 * instructions of the document. The first match supplies both the text and the range it applies
 * to; no match gives a JSON null.
 */
#include <cstdio>

#include "zenls/features.h"
#include "zenls/instruction_facts.h"
#include "zenls/navigation.h"

namespace zentar::zenls {

namespace {

// Pads with zeros to at least `digits` places, in upper case: 0x1A with 3 gives "01A". A wider
// value is not cut.
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string AboutName(const assembler::Symbol& symbol) {
  switch (symbol.kind) {
    case assembler::SymbolKind::Label:
      return "label " + symbol.name + ": address " + symbol.value;
    case assembler::SymbolKind::Constant:
      return "constant " + symbol.name + " = " + symbol.value;
    case assembler::SymbolKind::RegisterName:
      return symbol.name + " is register " + symbol.value + " (NAMEREG on line " +
             std::to_string(symbol.definition.line) + ")";
  }
  return symbol.name;
}

// "=> 01A 35401", as the log shows a word beside its address, then what it takes.
std::string AboutInstruction(const InstructionAt& instruction) {
  std::string text;
  // Both parts are optional, and the "=>" line appears only when both are there; otherwise the
  // text starts with the mnemonic.
  if (instruction.address && instruction.word)
    text = "=> " + Hex(*instruction.address, 3) + " " + Hex(*instruction.word, 5) + "\n";
  return text + std::string(instruction.facts->mnemonic) + " takes " + instruction.facts->operands;
}

json HoverOf(const Document& document, std::string text, const assembler::SourceSpan& span) {
  return {{"contents", {{"kind", "plaintext"}, {"value", std::move(text)}}},
          {"range", ToJson(document.RangeOf(span))}};
}

}  // namespace

json Hover(const Document& document, const Position& position) {
  const assembler::SourceSpan place = PlaceOf(document, position);
  if (const NameAt name = FindNameAt(document, place); name.symbol)
    return HoverOf(document, AboutName(*name.symbol), name.span);
  // The end column counts as inside, so a cursor resting just behind an instruction still finds
  // it. With columns 5 to 9, column 9 matches and column 10 does not.
  for (const InstructionAt& instruction : document.instructions()) {
    if (instruction.line != place.line || place.column < instruction.column ||
        place.column > instruction.endColumn)
      continue;
    assembler::SourceSpan span;
    span.line = instruction.line;
    span.column = instruction.column;
    span.endColumn = instruction.endColumn;
    return HoverOf(document, AboutInstruction(instruction), span);
  }
  return nullptr;
}

}  // namespace zentar::zenls
