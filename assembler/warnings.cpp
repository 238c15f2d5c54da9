#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "assembler/analysis.h"
#include "common/hex.h"
#include "common/text.h"
#include "isa/word.h"

namespace zentar::assembler {

namespace {

// The processor calls the last address on an interrupt.
constexpr unsigned kInterruptVector = isa::kLastAddress;

std::string AddressText(unsigned address) { return HexText(address, 3); }

// A three-digit address value ("01A"); nothing for any other text.
std::optional<unsigned> AddressValue(std::string_view text) {
  if (text.size() != 3 || !std::all_of(text.begin(), text.end(), IsUpperHexDigit))
    return std::nullopt;
  return UpperHexValue(text);
}

// From the instruction word to the end of its last operand.
SourceSpan StatementSpan(const StatementFacts& statement) {
  SourceSpan span = statement.mnemonicSpan;
  if (!statement.operands.empty()) span.endColumn = statement.operands.back().span.endColumn;
  return span;
}

Finding Warning(SourceSpan span, std::string message) {
  Finding warning;
  warning.severity = Severity::Warning;
  warning.span = std::move(span);
  warning.message = std::move(message);
  return warning;
}

bool HasErrors(const Analysis& analysis) {
  return std::any_of(analysis.findings.begin(), analysis.findings.end(),
                     [](const Finding& finding) { return finding.severity == Severity::Error; });
}

bool IsEnableInterrupt(const StatementFacts& statement) { return statement.mnemonic == "ENABLE"; }

void WarnInterruptsWithoutVector(const Analysis& analysis, std::vector<Finding>& warnings) {
  const auto enable =
      std::find_if(analysis.statements.begin(), analysis.statements.end(), IsEnableInterrupt);
  if (enable == analysis.statements.end()) return;
  for (const StatementFacts& statement : analysis.statements)
    if (statement.address == kInterruptVector) return;
  warnings.push_back(
      Warning(StatementSpan(*enable), "interrupts are enabled, but no instruction is at " +
                                          AddressText(kInterruptVector) +
                                          ", where an interrupt sends the processor"));
}

std::string_view KindName(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::Label:
      return "label";
    case SymbolKind::Constant:
      return "constant";
    case SymbolKind::RegisterName:
      return "register name";
  }
  return "name";
}

// A label at 000, where the processor starts, or at the interrupt vector names a place
// the processor itself goes to.
bool UsedByTheProcessor(const Symbol& symbol) {
  if (symbol.kind != SymbolKind::Label) return false;
  const std::optional<unsigned> address = AddressValue(symbol.value);
  return address == 0U || address == kInterruptVector;
}

void WarnUnusedNames(const Analysis& analysis, std::vector<Finding>& warnings) {
  // A use in a refused statement may not have been counted.
  if (HasErrors(analysis)) return;
  for (const Symbol& symbol : analysis.symbols)
    if (symbol.uses.empty() && !UsedByTheProcessor(symbol))
      warnings.push_back(Warning(symbol.definition, std::string(KindName(symbol.kind)) + " " +
                                                        Quoted(symbol.name) +
                                                        " is defined but never used"));
}

// A stretch of addresses that an ADDRESS directive skipped: [from, to).
struct Gap {
  unsigned from = 0;
  unsigned to = 0;
  long line = 0;  // the directive
};

std::vector<Gap> SkippedGaps(const Analysis& analysis) {
  std::vector<Gap> gaps;
  unsigned next = 0;  // the address the next word would take
  for (const StatementFacts& statement : analysis.statements) {
    if (statement.address) next = *statement.address + 1;
    if (statement.mnemonic != "ADDRESS" || statement.operands.empty()) continue;
    const std::optional<unsigned> target = AddressValue(statement.operands.front().value);
    if (!target || *target <= next) continue;
    gaps.push_back({next, *target, statement.line});
    next = *target;
  }
  return gaps;
}

void WarnJumpsIntoEmptyWords(const Analysis& analysis, std::vector<Finding>& warnings) {
  std::vector<bool> holdsWord(isa::kMemoryWords, false);
  for (const StatementFacts& statement : analysis.statements)
    if (statement.address && *statement.address < isa::kMemoryWords)
      holdsWord[*statement.address] = true;
  const std::vector<Gap> gaps = SkippedGaps(analysis);
  for (const StatementFacts& statement : analysis.statements) {
    if (statement.mnemonic != "JUMP" && statement.mnemonic != "CALL") continue;
    if (statement.operands.empty()) continue;
    const OperandFacts& target = statement.operands.back();
    const std::optional<unsigned> address = AddressValue(target.value);
    if (!address || *address >= isa::kMemoryWords || holdsWord[*address]) continue;
    const auto gap = std::find_if(gaps.begin(), gaps.end(), [&](const Gap& skipped) {
      return skipped.from <= *address && *address < skipped.to;
    });
    if (gap == gaps.end()) continue;
    std::string where = Quoted(target.text);
    if (target.text != target.value) where += " (" + target.value + ")";
    warnings.push_back(
        Warning(target.span, statement.mnemonic + " to " + where +
                                 " goes where no instruction is: the ADDRESS on line " +
                                 std::to_string(gap->line) + " skipped " + AddressText(gap->from) +
                                 " to " + AddressText(gap->to - 1)));
  }
}

// Whether the processor never goes on to the next word after this statement.
bool EndsTheWay(const StatementFacts& statement) {
  if (statement.mnemonic == "JUMP") return statement.operands.size() == 1;
  if (statement.mnemonic == "RETURN") return statement.operands.empty();
  return statement.mnemonic == "RETURNI";
}

// Once for each stretch of words that nothing can reach.
void WarnUnreachableCode(const Analysis& analysis, std::vector<Finding>& warnings) {
  const StatementFacts* endOfWay = nullptr;
  bool warned = false;
  for (const StatementFacts& statement : analysis.statements) {
    // A label can be jumped to, and an ADDRESS starts a new stretch.
    if (!statement.label.empty() || statement.mnemonic == "ADDRESS") endOfWay = nullptr;
    // An INST word is often data (a version word, a table), not code.
    if (!statement.address || statement.mnemonic == "INST") continue;
    if (endOfWay == nullptr) {
      warned = false;
      if (EndsTheWay(statement)) endOfWay = &statement;
    } else if (!warned) {
      warnings.push_back(Warning(StatementSpan(statement), "this can never run: it follows the " +
                                                               endOfWay->mnemonic + " on line " +
                                                               std::to_string(endOfWay->line) +
                                                               ", and no label comes between"));
      warned = true;
    }
  }
}

}  // namespace

std::vector<Finding> FindWarnings(const Analysis& analysis) {
  std::vector<Finding> warnings;
  WarnInterruptsWithoutVector(analysis, warnings);
  WarnUnusedNames(analysis, warnings);
  WarnJumpsIntoEmptyWords(analysis, warnings);
  WarnUnreachableCode(analysis, warnings);
  // Their places sorted, and each warning moved once: a Finding is costly to move.
  const auto place = [&](std::size_t index) {
    return std::pair(warnings[index].span.line, warnings[index].span.column);
  };
  std::vector<std::size_t> order(warnings.size());
  for (std::size_t index = 0; index < order.size(); ++index) order[index] = index;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return place(a) < place(b); });
  std::vector<Finding> sorted;
  sorted.reserve(order.size());
  for (std::size_t index : order) sorted.push_back(std::move(warnings[index]));
  return sorted;
}

}  // namespace zentar::assembler
