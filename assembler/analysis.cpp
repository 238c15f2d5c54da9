#include "assembler/analysis.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>

#include "assembler/analysis_statements.h"
#include "assembler/checks.h"
#include "assembler/extended_analysis.h"
#include "assembler/fault.h"
#include "assembler/pass2.h"
#include "assembler/pass3.h"
#include "assembler/pass4.h"
#include "assembler/pass5.h"
#include "assembler/state.h"
#include "assembler/suggestion.h"
#include "assembler/workfiles.h"
#include "common/hex.h"
#include "common/text.h"
#include "isa/encoder.h"
#include "isa/instruction_set.h"
#include "isa/register_value.h"

namespace zentar::assembler {

namespace {

using Statement = AnalysedStatement;

SourceSpan SpanOfPlace(const Statement& statement, FaultPlace place) {
  switch (place) {
    case FaultPlace::Label:
      return statement.Span(statement.label);
    case FaultPlace::Instruction:
      return statement.Span(statement.instruction);
    case FaultPlace::Operand1:
      return statement.Span(statement.operand1);
    case FaultPlace::Operand2:
      return statement.Span(statement.operand2);
    case FaultPlace::Statement:
      break;
  }
  return statement.Span(statement.whole);
}

std::string_view InnerName(std::string_view operand) {
  if (IsBracketed(operand)) return TrimSpacesView(operand.substr(1, operand.size() - 2));
  return operand;
}

// A resolved operand value that is a keyword (a flag condition, ENABLE, DISABLE,
// INTERRUPT) in any case; no keyword is longer than INTERRUPT.
bool IsKeywordValue(std::string_view value) {
  constexpr std::size_t kLongestKeyword = 9;
  if (value.size() > kLongestKeyword) return false;
  // Most values name a register, a constant or an address and hold a decimal digit, which
  // no keyword does: they need no upper-cased copy.
  for (const char c : value)
    if (c >= '0' && c <= '9') return false;
  char upper[kLongestKeyword];
  for (std::size_t index = 0; index < value.size(); ++index) upper[index] = UpperCase(value[index]);
  const std::string_view word(upper, value.size());
  return isa::IsConditionName(word) || word == "ENABLE" || word == "DISABLE" || word == "INTERRUPT";
}

// `text` made `value`: appended to the cleared text, the cheapest copy into a string that
// has room.
void SetText(std::string& text, std::string_view value) {
  text.clear();
  text.append(value);
}

// A symbol of `kind` that `place` of the statement defines, put in place at the end of
// `symbols`: a symbol is costly to move.
void FillSymbol(Symbol& symbol, std::string_view name, const Statement& statement, ByteSpan place,
                std::string_view value) {
  SetText(symbol.name, name);
  statement.PutSpan(symbol.definition, place);
  SetText(symbol.value, value);
}

void AddSymbol(std::vector<Symbol>& symbols, SymbolKind kind, std::string_view name,
               const Statement& statement, ByteSpan place, std::string_view value) {
  Symbol& symbol = symbols.emplace_back();
  symbol.kind = kind;
  FillSymbol(symbol, name, statement, place, value);
}

constexpr std::size_t kNoSymbol = static_cast<std::size_t>(-1);

// PASS 2's forms of a statement's operands, where they differ from the text.
struct ChangedOperands {
  std::string operand1, operand2;
};

class Analyser {
 public:
  Analyser(std::string_view text, bool withComments)
      : source_(text, withComments), statements_(source_.List()) {
    registerSymbols_.fill(kNoSymbol);
  }
  // The plain program of an extended source: its hints name the lines written.
  Analyser(std::string_view text, const PlainProgram& program, const std::string& fileName)
      : Analyser(text, false) {
    state_.sourceName = fileName;
    state_.origins = program.origins;
  }

  // The lines of the reformatted source, when the source assembles.
  std::optional<std::vector<std::string>> Reformat() {
    CheckAndPlaceAll();
    std::vector<std::string> texts;
    texts.reserve(statements_.size());
    ResolveAll([&](Statement&, const FieldRecord* resolved) {
      texts.push_back(resolved != nullptr ? FormattedText(*resolved) : std::string());
    });
    if (!errors_.empty() || statements_.empty()) return std::nullopt;
    MeasureLabels(state_);
    std::size_t widest = 0;
    for (const std::string& text : texts) widest = std::max(widest, text.size());
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < statements_.size(); ++index) {
      const Statement& statement = statements_[index];
      const std::string label(statement.Text(statement.label));
      lines.push_back(
          ColumnsBeforeComment(state_, label, texts[index], widest, !statement.comment.empty()));
      lines.back().append(statement.comment);
    }
    return lines;
  }

  Analysis Run() {
    CheckAndPlaceAll();
    Analysis analysis;
    analysis.statements.reserve(statements_.size());
    ResolveAll([&](Statement& statement, FieldRecord* resolved) {
      PutFacts(analysis.statements.emplace_back(), statement, resolved);
    });
    analysis.findings = std::move(errors_);
    std::stable_sort(analysis.findings.begin(), analysis.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.span.line < b.span.line; });
    analysis.symbols = std::move(symbols_);
    // The places of NAMEREGs that renamed nothing go.
    if (unfilledPlaces_ > 0)
      std::erase_if(analysis.symbols, [](const Symbol& symbol) {
        return symbol.kind == SymbolKind::RegisterName && symbol.name.empty();
      });
    return analysis;
  }

 private:
  // A fault that only follows from an earlier refusal is not reported.
  bool FollowsFromRefusal(const Statement& statement, const Fault& fault) const {
    if (refusedNames_.empty()) return false;
    std::string_view typed;
    if (fault.place == FaultPlace::Operand1)
      typed = statement.Text(statement.operand1);
    else if (fault.place == FaultPlace::Operand2)
      typed = statement.Text(statement.operand2);
    else
      return false;
    const std::string_view name = InnerName(typed);
    if (refusedNames_.contains(name)) return true;
    // A name near a refused one is taken as meant for it ("walk_right" for a refused
    // "walk-right").
    return !LikelySlipFor(name, refusedInOrder_).empty();
  }

  // The faults' words move into the findings. Most statements have none: that is decided
  // where the call stands.
  void Report(const Statement& statement, Faults& faults, bool checkRefusals) {
    if (!faults.empty()) ReportEach(statement, faults, checkRefusals);
  }
  void NoteRefused(std::string_view name) {
    const auto [where, added] = refusedNames_.emplace(name);
    if (added) refusedInOrder_.push_back(*where);
  }
  void ReportEach(const Statement& statement, Faults& faults, bool checkRefusals) {
    for (Fault& fault : faults) {
      if (checkRefusals && FollowsFromRefusal(statement, fault)) continue;
      if (!fault.refusedName.empty()) NoteRefused(fault.refusedName);
      errors_.push_back(
          {Severity::Error, SpanOfPlace(statement, fault.place), std::move(fault.plain)});
    }
  }

  // The record the checks read, made afresh from the statement's operands with
  // `instruction` (the label only PASS 2 and 3 read); one record serves every statement in
  // turn.
  FieldRecord& RecordOf(const Statement& statement, std::string_view instruction) {
    FieldRecord& record = record_;
    SetText(record.instruction, instruction);
    record.address.clear();
    record.op1Value.clear();
    record.op2Value.clear();
    record.sourceLine = statement.line;
    if (statement.changed == kUnchanged) {
      SetText(record.operand1, statement.Text(statement.operand1));
      SetText(record.operand2, statement.Text(statement.operand2));
    } else {
      record.operand1 = changedOperands_[statement.changed].operand1;
      record.operand2 = changedOperands_[statement.changed].operand2;
    }
    return record;
  }

  // PASS 2 and PASS 3 statement by statement: neither looks at what the other found
  // before, and PASS 3 takes each statement as PASS 2 left it.
  void CheckAndPlaceAll() {
    // Most statements define a name: room for them all, without growing on the way (the
    // tables' limits, and a NAMEREG for each register).
    symbols_.reserve(
        std::min(statements_.size(), kMaxConstants + kMaxLabels + state_.registerNameTable.size()));
    AddressCounter counter;
    bool memoryFull = false;
    for (Statement& statement : statements_) {
      FieldRecord& record = RecordOf(statement, statement.Text(statement.instruction));
      SetText(record.label, statement.Text(statement.label));
      const std::size_t constants = state_.constantTable.size();
      Faults faults = CheckStatement(state_, record, statement.entry);
      for (const Fault& fault : faults)
        (fault.place == FaultPlace::Label ? statement.labelRefused : statement.refused) = true;
      Report(statement, faults, false);
      if (statement.labelRefused) record.label.clear();  // a refused label defines nothing
      if (!SameText(record.operand1, statement.Text(statement.operand1)) ||
          !SameText(record.operand2, statement.Text(statement.operand2))) {
        statement.changed = changedOperands_.size();
        changedOperands_.push_back({record.operand1, record.operand2});
      }
      Place(statement, record, counter, memoryFull);
      // A constant's or register name's symbol comes after the label of its line.
      if (state_.constantTable.size() > constants) {
        const ConstantEntry& entry = state_.constantTable[constants];
        constantSymbols_.push_back(symbols_.size());
        AddSymbol(symbols_, SymbolKind::Constant, entry.name, statement, statement.operand1,
                  entry.value);
      }
      // A NAMEREG that PASS 4 will look at keeps the place of its name, which PASS 4 fills
      // when it renames: the symbols stay in file order without a merge.
      if (!statement.refused && statement.placed && statement.entry != nullptr &&
          statement.entry->form == isa::OperandForm::NameregDirective) {
        nameregPlaces_.push_back(symbols_.size());
        symbols_.emplace_back().kind = SymbolKind::RegisterName;
        ++unfilledPlaces_;
      }
    }
  }

  // PASS 3 on a statement: its address and label; after a full memory only the first
  // statement says so.
  void Place(Statement& statement, FieldRecord& record, AddressCounter& counter, bool& memoryFull) {
    // PASS 3 only sets the address; a refused ADDRESS is placed without its instruction,
    // so that it moves nothing, and gets it back afterwards.
    std::string instruction;
    const bool withoutInstruction = statement.refused && record.instruction == "ADDRESS";
    if (withoutInstruction) instruction = std::exchange(record.instruction, std::string());
    const std::size_t labels = state_.labelTable.size();
    Placement placement =
        PlaceStatement(state_, record, counter, withoutInstruction ? nullptr : statement.entry);
    if (withoutInstruction) record.instruction = std::move(instruction);
    statement.placed = placement.kept;
    if (!placement.kept) {
      if (memoryFull) return;
      memoryFull = true;
    } else {
      statement.address = UpperHexValue(record.address);
    }
    if (state_.labelTable.size() > labels) {
      // A duplicate label joins the table but defines nothing new; its refusal is the one
      // fault at the label of a statement that joined.
      labelSymbols_.resize(state_.labelTable.size(), kNoSymbol);
      const bool duplicate =
          std::any_of(placement.faults.begin(), placement.faults.end(),
                      [](const Fault& fault) { return fault.place == FaultPlace::Label; });
      if (!duplicate) {
        labelSymbols_[labels] = symbols_.size();
        AddSymbol(symbols_, SymbolKind::Label, record.label, statement, statement.label,
                  record.address);
      }
    }
    Report(statement, placement.faults, false);
  }

  void NoteLabelUse(const Statement& statement, ByteSpan place) {
    if (const auto index = state_.labelTable.FirstIndexOf(statement.Text(place)))
      statement.PutSpan(symbols_[labelSymbols_[*index]].uses.emplace_back(), place);
  }

  // A use by `place` of register `number` (-1 for none): a symbol when a NAMEREG gave the
  // register its name.
  void NoteRegisterUse(const Statement& statement, ByteSpan place, int number) {
    if (number < 0) return;
    const std::size_t symbol = registerSymbols_[static_cast<std::size_t>(number)];
    if (symbol != kNoSymbol) statement.PutSpan(symbols_[symbol].uses.emplace_back(), place);
  }

  // Whether `name` may name a register a NAMEREG renamed: only a name as long as one a
  // NAMEREG gave can (the case retry keeps the length), so most operands need no look-up.
  bool MayNameRenamed(std::string_view name) const {
    return (renamedLengths_ & LengthBit(name.size())) != 0;
  }
  static std::uint64_t LengthBit(std::size_t length) {
    return std::uint64_t{1} << std::min<std::size_t>(length, 63);
  }

  void NoteFirstOperandUse(const Statement& statement) {
    // Only the names NAMEREGs gave are symbols: for any other there is nothing to note.
    const std::string_view name = InnerName(statement.Text(statement.operand1));
    if (!MayNameRenamed(name)) return;
    NoteRegisterUse(statement, statement.operand1, ResolvedRegisterNumber(state_, name));
  }

  // A second operand names a register, in brackets or not, or a constant unless it is a
  // register's name too; no constant's name has brackets.
  void NoteSecondOperandUse(const Statement& statement) {
    const std::string_view typed = statement.Text(statement.operand2);
    const std::string_view inner = InnerName(typed);
    const bool bracketed = inner.size() != typed.size();
    const auto constant = bracketed ? std::nullopt : state_.constantTable.FirstIndexOf(typed);
    if (!constant && !MayNameRenamed(inner)) return;
    // A register is called by a default name ("s5", two characters) or by one a NAMEREG gave.
    const bool mayNameRegister = inner.size() == 2 || MayNameRenamed(inner);
    const int number = mayNameRegister ? ResolvedRegisterNumber(state_, inner) : -1;
    NoteRegisterUse(statement, statement.operand2, number);
    if (constant && number < 0)
      statement.PutSpan(symbols_[constantSymbols_[*constant]].uses.emplace_back(),
                        statement.operand2);
  }

  // Which names the operands of a statement use, before PASS 4 changes any.
  void NoteUses(const Statement& statement, isa::OperandForm form) {
    switch (form) {
      case isa::OperandForm::ProgramFlow:
        NoteLabelUse(statement, statement.operand2.begin == statement.operand2.end
                                    ? statement.operand1
                                    : statement.operand2);
        break;
      case isa::OperandForm::RegisterAndOperand:
      case isa::OperandForm::PortAddress:
      case isa::OperandForm::StoreAddress:
        NoteFirstOperandUse(statement);
        NoteSecondOperandUse(statement);
        break;
      case isa::OperandForm::ShiftOrRotate:
      case isa::OperandForm::NameregDirective:
        NoteFirstOperandUse(statement);
        break;
      default:
        break;
    }
  }

  // PASS 4 on the statements PASS 2 and 3 accepted, in source order; `visit` is told of
  // every statement, with its resolved record when PASS 4 accepted it.
  template <typename Visit>
  void ResolveAll(Visit&& visit) {
    for (Statement& statement : statements_) {
      if (statement.refused || !statement.placed) {
        visit(statement, nullptr);
        continue;
      }
      // PASS 2 gave the instruction its upper-case form.
      FieldRecord& record = RecordOf(
          statement, statement.entry != nullptr ? statement.entry->mnemonic : std::string_view());
      if (statement.entry != nullptr) NoteUses(statement, statement.entry->form);
      const std::size_t renames = state_.registerRenames.size();
      Faults faults = ResolveOperands(state_, record, statement.entry);
      if (state_.registerRenames.size() > renames) {
        // The register's old name is gone: its uses are the new name's from here on.
        const RegisterRename& rename = state_.registerRenames.back();
        const auto number = static_cast<std::size_t>(rename.registerNumber);
        const std::size_t place = nameregPlaces_[nextNameregPlace_];
        registerSymbols_[number] = place;
        renamedLengths_ |= LengthBit(state_.registerNameTable[number].size());
        FillSymbol(symbols_[place], record.operand2, statement, statement.operand2,
                   isa::RegisterValueText(static_cast<unsigned>(number)));
        --unfilledPlaces_;
      }
      if (statement.entry != nullptr && statement.entry->form == isa::OperandForm::NameregDirective)
        ++nextNameregPlace_;
      const bool resolved = faults.empty();
      Report(statement, faults, true);
      visit(statement, resolved ? &record : nullptr);
    }
  }

  // The facts of a statement; the values move out of its record, which nothing reads after.
  static void PutFacts(StatementFacts& facts, const Statement& statement, FieldRecord* resolved) {
    facts.line = statement.line;
    const isa::Instruction* entry = statement.entry;
    if (entry != nullptr && isa::TakesWord(entry->form) && statement.placed) {
      facts.address = statement.address;
      if (resolved != nullptr)
        facts.word =
            isa::EncodeWord(*entry, resolved->operand1, resolved->op1Value, resolved->op2Value)
                .value_or(0);
    }
    // In upper case, as PASS 2 leaves it.
    if (entry != nullptr)
      SetText(facts.mnemonic, entry->mnemonic);
    else
      facts.mnemonic = ToUpperText(statement.Text(statement.instruction));
    if (!statement.labelRefused) SetText(facts.label, statement.Text(statement.label));
    statement.PutSpan(facts.labelSpan, statement.label);
    statement.PutSpan(facts.mnemonicSpan, statement.instruction);
    const std::string_view typed1 = statement.Text(statement.operand1);
    const std::string_view typed2 = statement.Text(statement.operand2);
    if (typed1.empty() && typed2.empty()) return;
    const auto put = [&](std::string_view typed, ByteSpan place, std::string* value) {
      OperandFacts& operand = facts.operands.emplace_back();
      SetText(operand.text, typed);
      statement.PutSpan(operand.span, place);
      if (value != nullptr && !IsKeywordValue(*value)) operand.value = std::move(*value);
    };
    put(typed1, statement.operand1, resolved != nullptr ? &resolved->op1Value : nullptr);
    if (!typed2.empty())
      put(typed2, statement.operand2, resolved != nullptr ? &resolved->op2Value : nullptr);
  }

  SourceStatements source_;
  std::vector<Statement>& statements_;
  std::vector<ChangedOperands> changedOperands_;
  FieldRecord record_;
  AssemblerState state_;
  std::vector<Finding> errors_;
  std::set<std::string, std::less<>> refusedNames_;
  // The same names, viewed where the set holds them, for the near-name search: a list
  // made afresh for each fault made a source of many refused names slow to analyse.
  std::vector<std::string_view> refusedInOrder_;
  // Labels, constants and register names, in file order.
  std::vector<Symbol> symbols_;
  std::vector<std::size_t> nameregPlaces_;  // the symbol places kept for NAMEREGs, in file order
  std::size_t nextNameregPlace_ = 0;        // the next NAMEREG's, as PASS 4 goes
  std::size_t unfilledPlaces_ = 0;
  std::vector<std::size_t> constantSymbols_;       // by constant table entry
  std::vector<std::size_t> labelSymbols_;          // by label table entry, for the first of a name
  std::array<std::size_t, 16> registerSymbols_{};  // by register: its latest NAMEREG's name
  std::uint64_t renamedLengths_ = 0;               // a bit for each length of a name a NAMEREG gave
};

Analysis Finish(Analysis analysis) {
  // Warnings are for programs that assemble: with errors they would mostly repeat them.
  if (!analysis.findings.empty()) return analysis;
  // They come in file order already.
  analysis.findings = FindWarnings(analysis);
  return analysis;
}

Analysis AnalysePlain(std::string_view sourceText) {
  // The analyser's own tables are gone before the warnings are sought.
  Analysis analysis = Analyser(sourceText, false).Run();
  return Finish(std::move(analysis));
}

}  // namespace

Analysis Analyse(std::string_view sourceText, const AnalysisOptions& options) {
  // An opted-in source is analysed as its plain program, and its findings carried back.
  std::optional<PlainProgram> plain = PlainProgramOf(sourceText, options);
  if (!plain) return AnalysePlain(sourceText);
  Analysis analysis = Analyser(plain->text, *plain, OwnFileName(options)).Run();
  analysis = Finish(std::move(analysis));
  CarryToOrigins(analysis, std::move(*plain), options);
  return analysis;
}

std::optional<std::vector<std::string>> ReformatSource(std::string_view sourceText) {
  return Analyser(sourceText, true).Reformat();
}

}  // namespace zentar::assembler
