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

// Built where it stays: a Finding is costly to move.
void AddWarning(std::vector<Finding>& warnings, const SourceSpan& span, std::string message) {
  Finding& warning = warnings.emplace_back();
  warning.severity = Severity::Warning;
  warning.span = span;
  warning.message = std::move(message);
}

bool HasErrors(const Analysis& analysis) {
  return std::any_of(analysis.findings.begin(), analysis.findings.end(),
                     [](const Finding& finding) { return finding.severity == Severity::Error; });
}

// Compared as views: the lengths first, then the few characters.
bool Is(const StatementFacts& statement, std::string_view mnemonic) {
  return std::string_view(statement.mnemonic) == mnemonic;
}

bool IsEnableInterrupt(const StatementFacts& statement) { return Is(statement, "ENABLE"); }

void WarnInterruptsWithoutVector(const Analysis& analysis, std::vector<Finding>& warnings) {
  const auto enable =
      std::find_if(analysis.statements.begin(), analysis.statements.end(), IsEnableInterrupt);
  if (enable == analysis.statements.end()) return;
  for (const StatementFacts& statement : analysis.statements)
    if (statement.address == kInterruptVector) return;
  AddWarning(warnings, StatementSpan(*enable),
             "interrupts are enabled, but no instruction is at " + AddressText(kInterruptVector) +
                 ", where an interrupt sends the processor");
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
  // The two addresses as texts: no other text is an address of either value.
  static const std::string kStart = AddressText(0);
  static const std::string kVector = AddressText(kInterruptVector);
  return symbol.kind == SymbolKind::Label && (symbol.value == kStart || symbol.value == kVector);
}

// One allocation for the whole message: there is one for nearly every name of a long
// program.
std::string NeverUsed(const Symbol& symbol) {
  const std::string_view kind = KindName(symbol.kind);
  constexpr std::string_view kNeverUsed = " is defined but never used";
  constexpr std::size_t kQuotesAndEllipsis = 5;
  std::string message;
  message.reserve(kind.size() + 1 + std::min(symbol.name.size(), kLongestQuoted) +
                  kQuotesAndEllipsis + kNeverUsed.size());
  message.append(kind).append(" ");
  AppendQuoted(message, symbol.name);
  message.append(kNeverUsed);
  return message;
}

void WarnUnusedNames(const Analysis& analysis, std::vector<Finding>& warnings) {
  // A use in a refused statement may not have been counted.
  if (HasErrors(analysis)) return;
  for (const Symbol& symbol : analysis.symbols)
    if (symbol.uses.empty() && !UsedByTheProcessor(symbol))
      AddWarning(warnings, symbol.definition, NeverUsed(symbol));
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
    if (!Is(statement, "ADDRESS") || statement.operands.empty()) continue;
    const std::optional<unsigned> target = AddressValue(statement.operands.front().value);
    if (!target || *target <= next) continue;
    gaps.push_back({next, *target, statement.line});
    next = *target;
  }
  return gaps;
}

void WarnJumpsIntoEmptyWords(const Analysis& analysis, std::vector<Finding>& warnings) {
  const std::vector<Gap> gaps = SkippedGaps(analysis);
  if (gaps.empty()) return;
  std::vector<bool> holdsWord(isa::kMemoryWords, false);
  for (const StatementFacts& statement : analysis.statements)
    if (statement.address && *statement.address < isa::kMemoryWords)
      holdsWord[*statement.address] = true;
  for (const StatementFacts& statement : analysis.statements) {
    if (!Is(statement, "JUMP") && !Is(statement, "CALL")) continue;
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
    AddWarning(warnings, target.span,
               statement.mnemonic + " to " + where +
                   " goes where no instruction is: the ADDRESS on line " +
                   std::to_string(gap->line) + " skipped " + AddressText(gap->from) + " to " +
                   AddressText(gap->to - 1));
  }
}

// Whether the processor never goes on to the next word after this statement.
bool EndsTheWay(const StatementFacts& statement) {
  if (Is(statement, "JUMP")) return statement.operands.size() == 1;
  if (Is(statement, "RETURN")) return statement.operands.empty();
  return Is(statement, "RETURNI");
}

// Once for each stretch of words that nothing can reach.
void WarnUnreachableCode(const Analysis& analysis, std::vector<Finding>& warnings) {
  const StatementFacts* endOfWay = nullptr;
  bool warned = false;
  for (const StatementFacts& statement : analysis.statements) {
    // A label can be jumped to, and an ADDRESS starts a new stretch.
    if (!statement.label.empty() || Is(statement, "ADDRESS")) endOfWay = nullptr;
    // An INST word is often data (a version word, a table), not code.
    if (!statement.address || Is(statement, "INST")) continue;
    if (endOfWay == nullptr) {
      warned = false;
      if (EndsTheWay(statement)) endOfWay = &statement;
    } else if (!warned) {
      AddWarning(warnings, StatementSpan(statement),
                 "this can never run: it follows the " + endOfWay->mnemonic + " on line " +
                     std::to_string(endOfWay->line) + ", and no label comes between");
      warned = true;
    }
  }
}

}  // namespace

std::vector<Finding> FindWarnings(const Analysis& analysis) {
  std::vector<Finding> warnings;
  // Mostly names never used.
  warnings.reserve(analysis.symbols.size() + 1);
  WarnInterruptsWithoutVector(analysis, warnings);
  WarnUnusedNames(analysis, warnings);
  WarnJumpsIntoEmptyWords(analysis, warnings);
  WarnUnreachableCode(analysis, warnings);
  // Their places sorted, and each warning moved once: a Finding is costly to move. Often
  // they are in order already (all of one kind, or one warning of another).
  const auto place = [&](std::size_t index) {
    return std::pair(warnings[index].span.line, warnings[index].span.column);
  };
  const auto at = [](const Finding& finding) {
    return std::pair(finding.span.line, finding.span.column);
  };
  if (std::is_sorted(warnings.begin(), warnings.end(),
                     [&](const Finding& a, const Finding& b) { return at(a) < at(b); }))
    return warnings;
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
