#include <cstdio>

#include "zenls/features.h"
#include "zenls/instruction_facts.h"
#include "zenls/navigation.h"

namespace zentar::zenls {

namespace {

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
std::string AboutInstruction(const assembler::StatementFacts& statement) {
  std::string text;
  if (statement.address && statement.word)
    text = "=> " + Hex(*statement.address, 3) + " " + Hex(*statement.word, 5) + "\n";
  if (const MnemonicFacts* facts = FindMnemonic(statement.mnemonic))
    text += statement.mnemonic + " takes " + facts->operands;
  return text;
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
  for (const assembler::StatementFacts& statement : document.analysis().statements) {
    if (statement.line != place.line || statement.mnemonic.empty()) continue;
    if (!SpanHolds(statement.mnemonicSpan, place.line, place.column)) continue;
    std::string text = AboutInstruction(statement);
    if (text.empty()) return nullptr;
    return HoverOf(document, std::move(text), statement.mnemonicSpan);
  }
  return nullptr;
}

}  // namespace zentar::zenls
