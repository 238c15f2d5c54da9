#include "assembler/analysis.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>

#include "assembler/checks.h"
#include "assembler/extended_analysis.h"
#include "assembler/fault.h"
#include "assembler/pass1.h"
#include "assembler/pass2.h"
#include "assembler/pass3.h"
#include "assembler/pass4.h"
#include "assembler/pass5.h"
#include "assembler/state.h"
#include "assembler/suggestion.h"
#include "assembler/workfiles.h"
#include "common/editor_lines.h"
#include "common/hex.h"
#include "common/text.h"
#include "isa/encoder.h"
#include "isa/instruction_set.h"

namespace zentar::assembler {

namespace {

constexpr char kEndOfFileMark = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The source as the line reader sees it: a byte-order mark at the start skipped, nothing
// from the end-of-file mark on.
std::string_view ReadableText(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (const auto mark = text.find(kEndOfFileMark); mark != std::string_view::npos)
    text = text.substr(0, mark);
  return text;
}

// The editor column of byte `offset` of `line`: a UTF-8 sequence counts once.
long ColumnOf(std::string_view line, std::size_t offset, bool ascii) {
  if (ascii) return static_cast<long>(offset) + 1;
  long column = 1;
  for (std::size_t index = 0; index < offset && index < line.size(); ++index)
    if ((static_cast<unsigned char>(line[index]) & 0xC0) != 0x80) ++column;
  return column;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Where the line that starts at `position` ends: at its CR or LF, or at the end. Both
// searches are memchr scans, much faster than a test of every byte for two values.
std::size_t LineEndAt(std::string_view text, std::size_t position) {
  const std::size_t end = std::min(text.find('\n', position), text.size());
  return std::min(text.substr(0, end).find('\r', position), end);
}

std::size_t LineFeeds(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
    ++count;
  return count;
}

// The text as the statements see it, a TAB read as a space: the text itself when it holds
// no TAB, a copy otherwise. Every field of a statement is a view into it.
class SpacedText {
 public:
  explicit SpacedText(std::string_view text) : text_(text) {
    std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos) return;
    copy_.assign(text);
    for (; tab != std::string::npos; tab = copy_.find('\t', tab + 1)) copy_[tab] = ' ';
    text_ = copy_;
  }
  SpacedText(const SpacedText&) = delete;
  SpacedText& operator=(const SpacedText&) = delete;
  std::string_view View() const { return text_; }

 private:
  std::string copy_;
  std::string_view text_;
};

// Bytes [begin, end) of a statement's line.
struct ByteSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Where `part`, a view into `line`, stands; an empty part that views nothing stands at
// `otherwise`.
ByteSpan PlaceOf(std::string_view line, std::string_view part, std::size_t otherwise) {
  if (part.data() == nullptr || part.data() < line.data() ||
      part.data() > line.data() + line.size())
    return {otherwise, otherwise};
  const auto begin = static_cast<std::size_t>(part.data() - line.data());
  return {begin, begin + part.size()};
}

// One statement as PASS 1 would hand it on, and where each of its fields stands.
struct Statement {
  FieldRecord record;     // what the checks read and change
  std::string_view head;  // its line up to the comment, where the places below count from
  bool ascii = true;
  ByteSpan label, instruction, operand1, operand2, whole;
  std::string_view typed1, typed2;          // the operands as written
  const isa::Instruction* entry = nullptr;  // its instruction, once PASS 2 accepted the word
  bool refused = false;                     // PASS 2 found its instruction or operands wrong
  bool placed = false;
  bool resolved = false;  // PASS 4 resolved its operands
};

SourceSpan SpanOf(const Statement& statement, ByteSpan span) {
  return {{},
          statement.record.sourceLine,
          ColumnOf(statement.head, span.begin, statement.ascii),
          ColumnOf(statement.head, span.end, statement.ascii)};
}

SourceSpan SpanOfPlace(const Statement& statement, FaultPlace place) {
  switch (place) {
    case FaultPlace::Label:
      return SpanOf(statement, statement.label);
    case FaultPlace::Instruction:
      return SpanOf(statement, statement.instruction);
    case FaultPlace::Operand1:
      return SpanOf(statement, statement.operand1);
    case FaultPlace::Operand2:
      return SpanOf(statement, statement.operand2);
    case FaultPlace::Statement:
      break;
  }
  return SpanOf(statement, statement.whole);
}

// Every non-blank line of `text`, cut as PASS 1 cuts it; the comments too when
// `withComments`.
std::vector<Statement> ReadStatements(std::string_view text, bool withComments) {
  std::vector<Statement> statements;
  statements.reserve(LineFeeds(text) + 1);
  EditorLineCounter editorLines;
  std::size_t position = 0;
  // As the line reader does: a text that ends with a line end has no empty line after it.
  while (position < text.size()) {
    const std::size_t end = LineEndAt(text, position);
    const std::string_view raw = text.substr(position, end - position);
    const LineEnd ended = end == text.size()  ? LineEnd::EndOfFile
                          : text[end] == '\r' ? LineEnd::CarriageReturn
                                              : LineEnd::LineFeed;
    position = end + 1;
    const long lineNumber = editorLines.Count(raw.empty(), ended);
    const std::size_t semicolon = std::min(raw.find(';'), raw.size());
    const std::string_view head = raw.substr(0, semicolon);
    const std::size_t lead = std::min(head.find_first_not_of(' '), head.size());
    if (lead == head.size() && semicolon == raw.size()) continue;  // a blank line
    const std::string_view trimmed = TrimSpacesView(head);
    const StatementParts parts = CutLine(trimmed);
    // Built where it stays: a Statement is large and costly to move.
    Statement& statement = statements.emplace_back();
    FieldRecord& record = statement.record;
    record.label = parts.label;
    record.instruction = parts.instruction;
    record.operand1 = parts.operand1;
    record.operand2 = parts.operand2;
    if (withComments && semicolon < raw.size()) {
      const std::string_view comment = raw.substr(semicolon);
      record.comment = comment.substr(0, comment.find_last_not_of(' ') + 1);
    }
    record.sourceLine = lineNumber;
    statement.head = head;
    statement.ascii = IsAscii(head);
    const ByteSpan label = PlaceOf(trimmed, parts.label, 0);
    const ByteSpan instruction = PlaceOf(trimmed, parts.instruction, label.end);
    const ByteSpan operand1 = PlaceOf(trimmed, parts.operand1, instruction.end);
    const ByteSpan operand2 = PlaceOf(trimmed, parts.operand2, operand1.end);
    const auto inLine = [lead](ByteSpan span) {
      return ByteSpan{lead + span.begin, lead + span.end};
    };
    statement.label = inLine(label);
    statement.instruction = inLine(instruction);
    statement.operand1 = inLine(operand1);
    statement.operand2 = inLine(operand2);
    statement.whole = inLine({0, trimmed.size()});
    statement.typed1 = parts.operand1;
    statement.typed2 = parts.operand2;
  }
  return statements;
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
  char upper[kLongestKeyword];
  for (std::size_t index = 0; index < value.size(); ++index) {
    const char c = value[index];
    upper[index] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const std::string_view word(upper, value.size());
  return isa::IsConditionName(word) || word == "ENABLE" || word == "DISABLE" || word == "INTERRUPT";
}

// The symbols of the three kinds, each in file order, merged into the order of their
// definitions.
std::vector<Symbol> InDefinitionOrder(std::vector<Symbol>& constants, std::vector<Symbol>& labels,
                                      std::vector<Symbol>& registers) {
  std::vector<Symbol> merged;
  merged.reserve(constants.size() + labels.size() + registers.size());
  std::vector<Symbol>* const runs[] = {&constants, &labels, &registers};
  std::size_t next[] = {0, 0, 0};
  const auto place = [](const Symbol& symbol) {
    return std::pair(symbol.definition.line, symbol.definition.column);
  };
  while (merged.size() < merged.capacity()) {
    std::size_t first = 3;
    for (std::size_t run = 0; run < 3; ++run)
      if (next[run] < runs[run]->size() &&
          (first == 3 || place((*runs[run])[next[run]]) < place((*runs[first])[next[first]])))
        first = run;
    merged.push_back(std::move((*runs[first])[next[first]++]));
  }
  return merged;
}

constexpr std::size_t kNoSymbol = static_cast<std::size_t>(-1);

class Analyser {
 public:
  Analyser(std::string_view text, bool withComments)
      : text_(ReadableText(text)), statements_(ReadStatements(text_.View(), withComments)) {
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
    CheckAll();
    PlaceAll();
    ResolveAll();
    if (!errors_.empty() || statements_.empty()) return std::nullopt;
    MeasureLabels(state_);
    std::vector<std::string> texts;
    std::size_t widest = 0;
    for (const Statement& statement : statements_) {
      texts.push_back(FormattedText(statement.record));
      widest = std::max(widest, texts.back().size());
    }
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < statements_.size(); ++index) {
      const FieldRecord& record = statements_[index].record;
      lines.push_back(ColumnsBeforeComment(state_, record.label, texts[index], widest,
                                           !record.comment.empty()) +
                      record.comment);
    }
    return lines;
  }

  Analysis Run() {
    CheckAll();
    PlaceAll();
    ResolveAll();
    Analysis analysis;
    analysis.findings = std::move(errors_);
    std::stable_sort(analysis.findings.begin(), analysis.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.span.line < b.span.line; });
    analysis.statements.reserve(statements_.size());
    for (Statement& statement : statements_) analysis.statements.push_back(Facts(statement));
    analysis.symbols = InDefinitionOrder(constants_, labels_, registers_);
    return analysis;
  }

 private:
  // A fault that only follows from an earlier refusal is not reported.
  bool FollowsFromRefusal(const Statement& statement, const Fault& fault) const {
    const std::string_view* typed = fault.place == FaultPlace::Operand1   ? &statement.typed1
                                    : fault.place == FaultPlace::Operand2 ? &statement.typed2
                                                                          : nullptr;
    if (typed == nullptr || refusedNames_.empty()) return false;
    const std::string_view name = InnerName(*typed);
    if (refusedNames_.contains(name)) return true;
    // A name one or two edits from a refused one is taken as meant for it ("walk_right"
    // for a refused "walk-right").
    const std::vector<std::string_view> refused(refusedNames_.begin(), refusedNames_.end());
    return !NearestName(name, refused).empty();
  }

  void Report(const Statement& statement, Faults faults, bool checkRefusals) {
    for (Fault& fault : faults) {
      if (checkRefusals && FollowsFromRefusal(statement, fault)) continue;
      if (!fault.refusedName.empty()) refusedNames_.emplace(fault.refusedName);
      errors_.push_back(
          {Severity::Error, SpanOfPlace(statement, fault.place), std::move(fault.plain)});
    }
  }

  // PASS 2 on every statement, each in the state its predecessors leave.
  void CheckAll() {
    // Most statements define a name: room for them all, without growing on the way.
    constants_.reserve(std::min(statements_.size(), kMaxConstants));
    for (Statement& statement : statements_) {
      const std::size_t constants = state_.constantTable.size();
      Faults faults = CheckStatement(state_, statement.record);
      bool labelRefused = false;
      for (const Fault& fault : faults)
        (fault.place == FaultPlace::Label ? labelRefused : statement.refused) = true;
      // A constant's symbol stands where its entry stands in the table.
      if (state_.constantTable.size() > constants) {
        const ConstantEntry& entry = state_.constantTable[constants];
        constants_.push_back({SymbolKind::Constant,
                              entry.name,
                              SpanOf(statement, statement.operand1),
                              entry.value,
                              {}});
      }
      if (!statement.record.instruction.empty())
        statement.entry = isa::FindInstruction(statement.record.instruction);
      Report(statement, std::move(faults), false);
      if (labelRefused) statement.record.label.clear();  // a refused label defines nothing
    }
  }

  // PASS 3: addresses and labels; after a full memory only the first statement says so.
  void PlaceAll() {
    labels_.reserve(std::min(statements_.size(), kMaxLabels));
    labelSymbols_.reserve(std::min(statements_.size(), kMaxLabels));
    AddressCounter counter;
    bool memoryFull = false;
    for (Statement& statement : statements_) {
      // PASS 3 only sets the address; a refused ADDRESS is placed without its instruction,
      // so that it moves nothing, and gets it back afterwards.
      FieldRecord& placed = statement.record;
      std::string instruction;
      const bool withoutInstruction = statement.refused && placed.instruction == "ADDRESS";
      if (withoutInstruction) instruction = std::exchange(placed.instruction, std::string());
      const std::size_t labels = state_.labelTable.size();
      Placement placement = PlaceStatement(state_, placed, counter);
      if (withoutInstruction) placed.instruction = std::move(instruction);
      statement.placed = placement.kept;
      if (!placement.kept) {
        if (memoryFull) continue;
        memoryFull = true;
      }
      if (state_.labelTable.size() > labels) {
        // A duplicate label defines nothing new.
        labelSymbols_.resize(state_.labelTable.size(), kNoSymbol);
        if (state_.labelTable.FirstIndexOf(placed.label) == std::optional<std::size_t>(labels)) {
          labelSymbols_[labels] = labels_.size();
          labels_.push_back({SymbolKind::Label,
                             placed.label,
                             SpanOf(statement, statement.label),
                             placed.address,
                             {}});
        }
      }
      Report(statement, std::move(placement.faults), false);
    }
  }

  void NoteLabelUse(std::string_view name, const SourceSpan& span) {
    if (const auto index = state_.labelTable.FirstIndexOf(name))
      labels_[labelSymbols_[*index]].uses.push_back(span);
  }

  void NoteRegisterUse(std::string_view typed, ByteSpan place, const Statement& statement) {
    const int number = ResolvedRegisterNumber(state_, InnerName(typed));
    if (number < 0) return;
    const std::size_t symbol = registerSymbols_[static_cast<std::size_t>(number)];
    if (symbol != kNoSymbol) registers_[symbol].uses.push_back(SpanOf(statement, place));
  }

  void NoteConstantUse(std::string_view typed, ByteSpan place, const Statement& statement) {
    if (ResolvedRegisterNumber(state_, typed) >= 0) return;
    if (const auto index = state_.constantTable.FirstIndexOf(typed))
      constants_[*index].uses.push_back(SpanOf(statement, place));
  }

  // Which names the operands of a statement use, before PASS 4 changes any.
  void NoteUses(const Statement& statement, isa::OperandForm form) {
    switch (form) {
      case isa::OperandForm::ProgramFlow:
        if (statement.typed2.empty())
          NoteLabelUse(statement.typed1, SpanOf(statement, statement.operand1));
        else
          NoteLabelUse(statement.typed2, SpanOf(statement, statement.operand2));
        break;
      case isa::OperandForm::RegisterAndOperand:
      case isa::OperandForm::PortAddress:
      case isa::OperandForm::StoreAddress:
        NoteRegisterUse(statement.typed1, statement.operand1, statement);
        NoteRegisterUse(statement.typed2, statement.operand2, statement);
        NoteConstantUse(statement.typed2, statement.operand2, statement);
        break;
      case isa::OperandForm::ShiftOrRotate:
      case isa::OperandForm::NameregDirective:
        NoteRegisterUse(statement.typed1, statement.operand1, statement);
        break;
      default:
        break;
    }
  }

  // PASS 4 on the statements PASS 2 and 3 accepted, in source order.
  void ResolveAll() {
    for (Statement& statement : statements_) {
      if (statement.refused || !statement.placed) continue;
      if (statement.entry != nullptr) NoteUses(statement, statement.entry->form);
      const std::size_t renames = state_.registerRenames.size();
      Faults faults = ResolveOperands(state_, statement.record);
      if (state_.registerRenames.size() > renames) {
        // The register's old name is gone: its uses are the new name's from here on.
        const RegisterRename& rename = state_.registerRenames.back();
        const auto number = static_cast<std::size_t>(rename.registerNumber);
        registerSymbols_[number] = registers_.size();
        registers_.push_back({SymbolKind::RegisterName,
                              statement.record.operand2,
                              SpanOf(statement, statement.operand2),
                              std::string("s") + kHexDigits[number],
                              {}});
      }
      statement.resolved = faults.empty();
      Report(statement, std::move(faults), true);
    }
  }

  // The facts of a statement, its texts moved out: nothing reads it after.
  static StatementFacts Facts(Statement& statement) {
    FieldRecord& record = statement.record;
    StatementFacts facts;
    facts.line = record.sourceLine;
    const isa::Instruction* entry = statement.entry;
    if (entry != nullptr && isa::TakesWord(entry->form) && statement.placed) {
      facts.address = static_cast<unsigned>(UpperHexValue(record.address));
      if (statement.resolved)
        facts.word = UpperHexValue(isa::EncodeStatement(record.instruction, record.operand1,
                                                        record.op1Value, record.op2Value));
    }
    // Upper case since PASS 2.
    facts.mnemonic = std::move(record.instruction);
    facts.label = std::move(record.label);
    facts.labelSpan = SpanOf(statement, statement.label);
    facts.mnemonicSpan = SpanOf(statement, statement.instruction);
    const auto value = [&](std::string& text) {
      if (!statement.resolved || IsKeywordValue(text)) return std::string();
      return std::move(text);
    };
    const bool second = !statement.typed2.empty();
    if (!statement.typed1.empty() || second) {
      facts.operands.reserve(second ? 2 : 1);
      facts.operands.push_back({std::string(statement.typed1),
                                SpanOf(statement, statement.operand1), value(record.op1Value)});
    }
    if (second)
      facts.operands.push_back({std::string(statement.typed2),
                                SpanOf(statement, statement.operand2), value(record.op2Value)});
    return facts;
  }

  SpacedText text_;
  std::vector<Statement> statements_;
  AssemblerState state_;
  std::vector<Finding> errors_;
  std::set<std::string, std::less<>> refusedNames_;
  // The symbols of each kind in file order; a constant's stands where its table entry does.
  std::vector<Symbol> constants_, labels_, registers_;
  std::vector<std::size_t> labelSymbols_;  // by label table entry: its symbol, for the first
  std::array<std::size_t, 16> registerSymbols_{};  // by register: its latest NAMEREG's symbol
};

Analysis Finish(Analysis analysis) {
  // Warnings are for programs that assemble: with errors they would mostly repeat them.
  if (!analysis.findings.empty()) return analysis;
  // They come in file order already.
  analysis.findings = FindWarnings(analysis);
  return analysis;
}

Analysis AnalysePlain(std::string_view sourceText) {
  return Finish(Analyser(sourceText, false).Run());
}

}  // namespace

Analysis Analyse(std::string_view sourceText, const AnalysisOptions& options) {
  // An opted-in source is analysed as its plain program, and its findings carried back.
  std::optional<PlainProgram> plain = PlainProgramOf(sourceText, options);
  if (!plain) return AnalysePlain(sourceText);
  Analysis analysis = Finish(Analyser(plain->text, *plain, OwnFileName(options)).Run());
  CarryToOrigins(analysis, std::move(*plain), options);
  return analysis;
}

std::optional<std::vector<std::string>> ReformatSource(std::string_view sourceText) {
  return Analyser(sourceText, true).Reformat();
}

}  // namespace zentar::assembler
