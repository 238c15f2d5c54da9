#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  if (text.size() != 3) return std::nullopt;
  unsigned value = 0;
  for (const char c : text) {
    const int digit = UpperHexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return value;
}

// From the instruction word to the end of its last operand.
SourceSpan StatementSpan(const StatementFacts& statement) {
  SourceSpan span = statement.mnemonicSpan;
  if (!statement.operands.empty()) span.endColumn = statement.operands.back().span.endColumn;
  return span;
}

// Built where it stays, its message written at its final size: there is one for nearly
// every name of a long program, and a Finding is costly to move. Always inline: the call
// would cost a tenth of the warning.
template <typename... Pieces>
[[gnu::always_inline]] inline void AddWarning(std::vector<Finding>& warnings,
                                              const SourceSpan& span, const Pieces&... pieces) {
  Finding& warning = warnings.emplace_back();
  warning.severity = Severity::Warning;
  warning.span = span;
  AppendPieces(warning.message, pieces...);
}

bool HasErrors(const Analysis& analysis) {
  return std::any_of(analysis.findings.begin(), analysis.findings.end(),
                     [](const Finding& finding) { return finding.severity == Severity::Error; });
}

// The statements the warnings look for, told apart once for each statement.
enum class Word { Other, Address, Call, Enable, Inst, Jump, Return, ReturnI };

// Inline: it runs for every statement in both passes, and a call costs as much as its work.
inline Word WordOf(const StatementFacts& statement) {
  const std::string_view mnemonic = statement.mnemonic;
  // By length first: most statements are then told by one comparison or none.
  switch (mnemonic.size()) {
    case 4:
      if (mnemonic == "JUMP") return Word::Jump;
      if (mnemonic == "CALL") return Word::Call;
      if (mnemonic == "INST") return Word::Inst;
      return Word::Other;
    case 6:
      if (mnemonic == "RETURN") return Word::Return;
      if (mnemonic == "ENABLE") return Word::Enable;
      return Word::Other;
    case 7:
      if (mnemonic == "ADDRESS") return Word::Address;
      if (mnemonic == "RETURNI") return Word::ReturnI;
      return Word::Other;
    default:
      return Word::Other;
  }
}

// Whether `a` comes before `b` in the file, or at the same place when `alsoSame`.
bool Before(const SourceSpan& a, const SourceSpan& b, bool alsoSame) {
  if (a.line != b.line) return a.line < b.line;
  return alsoSame ? a.column <= b.column : a.column < b.column;
}

// A stretch of addresses that an ADDRESS directive skipped: [from, to).
struct Gap {
  unsigned from = 0;
  unsigned to = 0;
  long line = 0;  // the directive
};

// Where the program's words go, known before the sweep: a jump may go forward, and the
// word at the interrupt vector may come last.
struct Layout {
  std::array<bool, isa::kMemoryWords> holdsWord{};
  // For each address, 1 + the index in `gaps` of the first gap that skipped it; 0 for none.
  std::array<std::uint16_t, isa::kMemoryWords> skippedBy{};
  std::vector<Gap> gaps;
  const StatementFacts* firstEnable = nullptr;

  const Gap* GapWithoutWordAt(unsigned address) const {
    if (address >= isa::kMemoryWords || holdsWord[address] || skippedBy[address] == 0)
      return nullptr;
    return &gaps[skippedBy[address] - 1U];
  }
};

Layout LayoutOf(const Analysis& analysis) {
  Layout layout;
  unsigned next = 0;  // the address the next word would take
  for (const StatementFacts& statement : analysis.statements) {
    if (statement.address) {
      next = *statement.address + 1;
      if (*statement.address < isa::kMemoryWords) layout.holdsWord[*statement.address] = true;
    }
    const Word word = WordOf(statement);
    if (layout.firstEnable == nullptr && word == Word::Enable) layout.firstEnable = &statement;
    if (word != Word::Address || statement.operands.empty()) continue;
    const std::optional<unsigned> target = AddressValue(statement.operands.front().value);
    if (!target || *target <= next) continue;
    layout.gaps.push_back({next, *target, statement.line});
    const auto number = static_cast<std::uint16_t>(layout.gaps.size());
    for (unsigned address = next; address < std::min<unsigned>(*target, isa::kMemoryWords);
         ++address)
      if (layout.skippedBy[address] == 0) layout.skippedBy[address] = number;
    next = *target;
  }
  return layout;
}

// A label at 000, where the processor starts, or at the interrupt vector names a place
// the processor itself goes to.
bool UsedByTheProcessor(const Symbol& symbol) {
  if (symbol.kind != SymbolKind::Label) return false;
  const std::optional<unsigned> address = AddressValue(symbol.value);
  return address && (*address == 0 || *address == kInterruptVector);
}

// The names defined and never used, warned of in the order of their definitions as the
// sweep passes them.
class UnusedNames {
 public:
  explicit UnusedNames(const Analysis& analysis)
      : next_(analysis.symbols.begin()), end_(analysis.symbols.end()) {
    // A use in a refused statement may not have been counted.
    if (HasErrors(analysis)) next_ = end_;
  }

  // Those defined before `place`, or at it too when `alsoAt`.
  void WarnBefore(const SourceSpan& place, bool alsoAt, std::vector<Finding>& warnings) {
    for (; next_ != end_ && Before(next_->definition, place, alsoAt); ++next_)
      Warn(*next_, warnings);
  }
  void WarnOfTheRest(std::vector<Finding>& warnings) {
    for (; next_ != end_; ++next_) Warn(*next_, warnings);
  }

 private:
  static void Warn(const Symbol& symbol, std::vector<Finding>& warnings) {
    if (!symbol.uses.empty() || UsedByTheProcessor(symbol)) return;
    // Each kind's words written out: a message of known pieces is written without a call.
    static constexpr char kNeverUsed[] = " is defined but never used";
    const QuotedPiece name(symbol.name);
    switch (symbol.kind) {
      case SymbolKind::Label:
        return AddWarning(warnings, symbol.definition, "label ", name, kNeverUsed);
      case SymbolKind::Constant:
        return AddWarning(warnings, symbol.definition, "constant ", name, kNeverUsed);
      case SymbolKind::RegisterName:
        return AddWarning(warnings, symbol.definition, "register name ", name, kNeverUsed);
    }
  }

  std::vector<Symbol>::const_iterator next_, end_;
};

// Whether the processor never goes on to the next word after this statement.
bool EndsTheWay(const StatementFacts& statement, Word word) {
  if (word == Word::Jump) return statement.operands.size() == 1;
  if (word == Word::Return) return statement.operands.empty();
  return word == Word::ReturnI;
}

// Follows the way through the statements, to find the first word of each stretch that
// nothing can reach.
class WayThrough {
 public:
  // The statement that ended the way, when `statement` is the first word after it.
  const StatementFacts* CutOffBy(const StatementFacts& statement, Word word) {
    // A label can be jumped to, and an ADDRESS starts a new stretch.
    if (!statement.label.empty() || word == Word::Address) endOfWay_ = nullptr;
    // An INST word is often data (a version word, a table), not code.
    if (!statement.address || word == Word::Inst) return nullptr;
    if (endOfWay_ == nullptr) {
      warned_ = false;
      if (EndsTheWay(statement, word)) endOfWay_ = &statement;
      return nullptr;
    }
    if (warned_) return nullptr;
    warned_ = true;
    return endOfWay_;
  }

 private:
  const StatementFacts* endOfWay_ = nullptr;
  bool warned_ = false;
};

void WarnInterruptsWithoutVector(const StatementFacts& enable, UnusedNames& names,
                                 std::vector<Finding>& warnings) {
  const SourceSpan span = StatementSpan(enable);
  names.WarnBefore(span, false, warnings);
  AddWarning(warnings, span, "interrupts are enabled, but no instruction is at ",
             AddressText(kInterruptVector), ", where an interrupt sends the processor");
}

void WarnUnreachable(const StatementFacts& statement, const StatementFacts& endOfWay,
                     UnusedNames& names, std::vector<Finding>& warnings) {
  const SourceSpan span = StatementSpan(statement);
  names.WarnBefore(span, true, warnings);
  AddWarning(warnings, span, "this can never run: it follows the ", endOfWay.mnemonic, " on line ",
             DecimalPiece(endOfWay.line), ", and no label comes between");
}

void WarnJumpIntoEmptyWord(const StatementFacts& statement, Word word, const Layout& layout,
                           UnusedNames& names, std::vector<Finding>& warnings) {
  if ((word != Word::Jump && word != Word::Call) || statement.operands.empty()) return;
  const OperandFacts& target = statement.operands.back();
  const std::optional<unsigned> address = AddressValue(target.value);
  if (!address) return;
  const Gap* gap = layout.GapWithoutWordAt(*address);
  if (gap == nullptr) return;
  names.WarnBefore(target.span, true, warnings);
  // The address too where the target is a name.
  const bool named = target.text != target.value;
  AddWarning(warnings, target.span, statement.mnemonic, " to ", QuotedPiece(target.text),
             named ? " (" : "", named ? std::string_view(target.value) : "", named ? ")" : "",
             " goes where no instruction is: the ADDRESS on line ", DecimalPiece(gap->line),
             " skipped ", AddressText(gap->from), " to ", AddressText(gap->to - 1));
}

}  // namespace

// In one sweep, in file order, with no sorting: the statements come in line order and the
// symbols in the order of their definitions, as an analysis keeps them, so each name is
// warned of as the sweep passes its place; a statement's own warnings come in the order of
// their columns (the instruction word before its operands).
std::vector<Finding> FindWarnings(const Analysis& analysis) {
  const Layout layout = LayoutOf(analysis);
  const bool vectorMissing = !layout.holdsWord[kInterruptVector];
  std::vector<Finding> warnings;
  // Mostly names never used.
  warnings.reserve(analysis.symbols.size() + 1);
  UnusedNames names(analysis);
  WayThrough way;
  for (const StatementFacts& statement : analysis.statements) {
    if (&statement == layout.firstEnable && vectorMissing)
      WarnInterruptsWithoutVector(statement, names, warnings);
    const Word word = WordOf(statement);
    if (const StatementFacts* endOfWay = way.CutOffBy(statement, word))
      WarnUnreachable(statement, *endOfWay, names, warnings);
    if (!layout.gaps.empty()) WarnJumpIntoEmptyWord(statement, word, layout, names, warnings);
  }
  names.WarnOfTheRest(warnings);
  return warnings;
}

}  // namespace zentar::assembler
