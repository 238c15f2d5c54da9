#include "assembler/analysis.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>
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
#include "isa/register_value.h"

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

// One statement as PASS 1 would hand it on, with where each field stands.
struct Statement {
  FieldRecord record;
  SourceSpan label, instruction, operand1, operand2, whole;
  bool refused = false;  // PASS 2 found its instruction or operands wrong
  bool placed = false;
  bool resolved = false;       // PASS 4 resolved its operands
  std::string typed1, typed2;  // the operands as written
};

// Bytes [begin, end) of a part of `line`.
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

SourceSpan SpanOf(std::string_view line, bool ascii, long lineNumber, std::size_t lead,
                  ByteSpan span) {
  return {{},
          lineNumber,
          ColumnOf(line, lead + span.begin, ascii),
          ColumnOf(line, lead + span.end, ascii)};
}

// Every non-blank line, cut as PASS 1 cuts it; the comments too when `withComments`.
std::vector<Statement> ReadStatements(std::string_view text, bool withComments) {
  std::vector<Statement> statements;
  text = ReadableText(text);
  statements.reserve(LineFeeds(text) + 1);
  EditorLineCounter editorLines;
  std::size_t position = 0;
  std::string head;  // the statement part of each line in turn, in one buffer
  // As the line reader does: a text that ends with a line end has no empty line after it.
  while (position < text.size()) {
    const std::size_t end = LineEndAt(text, position);
    const std::string_view raw = text.substr(position, end - position);
    const LineEnd ended = end == text.size()  ? LineEnd::EndOfFile
                          : text[end] == '\r' ? LineEnd::CarriageReturn
                                              : LineEnd::LineFeed;
    position = end + 1;
    const long lineNumber = editorLines.Count(raw.empty(), ended);
    // Only the statement before the comment is copied; a TAB reads as a space.
    const std::size_t semicolon = std::min(raw.find(';'), raw.size());
    head.assign(raw.substr(0, semicolon));
    std::replace(head.begin(), head.end(), '\t', ' ');
    const std::size_t lead = std::min(head.find_first_not_of(' '), head.size());
    if (lead == head.size() && semicolon == raw.size()) continue;  // a blank line
    const bool ascii = IsAscii(head);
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
      record.comment = raw.substr(semicolon);
      std::replace(record.comment.begin(), record.comment.end(), '\t', ' ');
      record.comment.erase(record.comment.find_last_not_of(' ') + 1);
    }
    record.sourceLine = lineNumber;
    const ByteSpan label = PlaceOf(trimmed, parts.label, 0);
    const ByteSpan instruction = PlaceOf(trimmed, parts.instruction, label.end);
    const ByteSpan operand1 = PlaceOf(trimmed, parts.operand1, instruction.end);
    const ByteSpan operand2 = PlaceOf(trimmed, parts.operand2, operand1.end);
    statement.label = SpanOf(head, ascii, lineNumber, lead, label);
    statement.instruction = SpanOf(head, ascii, lineNumber, lead, instruction);
    statement.operand1 = SpanOf(head, ascii, lineNumber, lead, operand1);
    statement.operand2 = SpanOf(head, ascii, lineNumber, lead, operand2);
    statement.whole = SpanOf(head, ascii, lineNumber, lead, {0, trimmed.size()});
    statement.typed1 = record.operand1;
    statement.typed2 = record.operand2;
  }
  return statements;
}

const SourceSpan& SpanOfPlace(const Statement& statement, FaultPlace place) {
  switch (place) {
    case FaultPlace::Label:
      return statement.label;
    case FaultPlace::Instruction:
      return statement.instruction;
    case FaultPlace::Operand1:
      return statement.operand1;
    case FaultPlace::Operand2:
      return statement.operand2;
    case FaultPlace::Statement:
      break;
  }
  return statement.whole;
}

std::string InnerName(std::string_view operand) {
  if (IsBracketed(operand)) return TrimSpaces(operand.substr(1, operand.size() - 2));
  return std::string(operand);
}

// Where each symbol of a kind stands in the list of symbols, by name.
using NameIndex = std::unordered_map<std::string, std::size_t>;

class Analyser {
 public:
  Analyser(std::string_view text, bool withComments)
      : statements_(ReadStatements(text, withComments)) {
    // Most statements define a name: room for them all, without growing on the way.
    symbols_.reserve(statements_.size());
    for (NameIndex* names : {&labelSymbols_, &constantSymbols_, &registerSymbols_})
      names->reserve(statements_.size());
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
    // In the order of their definitions; the indices are sorted, and each symbol moved once.
    std::vector<std::size_t> order(symbols_.size());
    for (std::size_t index = 0; index < order.size(); ++index) order[index] = index;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return std::pair(symbols_[a].definition.line, symbols_[a].definition.column) <
             std::pair(symbols_[b].definition.line, symbols_[b].definition.column);
    });
    analysis.symbols.reserve(order.size());
    for (std::size_t index : order) analysis.symbols.push_back(std::move(symbols_[index]));
    return analysis;
  }

 private:
  // A fault that only follows from an earlier refusal is not reported.
  bool FollowsFromRefusal(const Statement& statement, const Fault& fault) const {
    const std::string* typed = fault.place == FaultPlace::Operand1   ? &statement.typed1
                               : fault.place == FaultPlace::Operand2 ? &statement.typed2
                                                                     : nullptr;
    if (typed == nullptr || refusedNames_.empty()) return false;
    const std::string name = InnerName(*typed);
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
      errors_.push_back({Severity::Error, SpanOfPlace(statement, fault.place), fault.plain});
    }
  }

  // PASS 2 on every statement, each in the state its predecessors leave.
  void CheckAll() {
    for (Statement& statement : statements_) {
      const std::size_t constants = state_.constantTable.size();
      Faults faults = CheckStatement(state_, statement.record);
      bool labelRefused = false;
      for (const Fault& fault : faults)
        (fault.place == FaultPlace::Label ? labelRefused : statement.refused) = true;
      if (state_.constantTable.size() > constants) {
        const ConstantEntry& entry = state_.constantTable[constants];
        constantSymbols_[entry.name] = symbols_.size();
        symbols_.push_back({SymbolKind::Constant, entry.name, statement.operand1, entry.value, {}});
      }
      Report(statement, std::move(faults), false);
      if (labelRefused) statement.record.label.clear();  // a refused label defines nothing
    }
  }

  // PASS 3: addresses and labels; after a full memory only the first statement says so.
  void PlaceAll() {
    AddressCounter counter;
    bool memoryFull = false;
    for (Statement& statement : statements_) {
      // PASS 3 only sets the address; a refused ADDRESS is placed without its instruction,
      // so that it moves nothing, and gets it back afterwards.
      FieldRecord& placed = statement.record;
      std::string instruction;
      const bool withoutInstruction =
          statement.refused && ToUpperText(placed.instruction) == "ADDRESS";
      if (withoutInstruction) instruction = std::exchange(placed.instruction, std::string());
      const std::size_t labels = state_.labelTable.size();
      Placement placement = PlaceStatement(state_, placed, counter);
      if (withoutInstruction) placed.instruction = std::move(instruction);
      statement.placed = placement.kept;
      if (!placement.kept) {
        if (memoryFull) continue;
        memoryFull = true;
      }
      // A duplicate label defines nothing new.
      if (state_.labelTable.size() > labels &&
          state_.labelTable.FirstIndexOf(placed.label) == std::optional<std::size_t>(labels)) {
        labelSymbols_[placed.label] = symbols_.size();
        symbols_.push_back({SymbolKind::Label, placed.label, statement.label, placed.address, {}});
      }
      Report(statement, std::move(placement.faults), false);
    }
  }

  void NoteUse(const NameIndex& names, const std::string& name, const SourceSpan& span) {
    if (const auto found = names.find(name); found != names.end())
      symbols_[found->second].uses.push_back(span);
  }

  // Which names the operands of a statement use, before PASS 4 changes any.
  void NoteUses(const Statement& statement, isa::OperandForm form) {
    const auto registerUse = [&](const std::string& typed, const SourceSpan& span) {
      const std::string name = ResolveRegisterName(state_, InnerName(typed));
      if (!name.empty()) NoteUse(registerSymbols_, name, span);
    };
    const auto constantUse = [&](const std::string& typed, const SourceSpan& span) {
      if (ResolveRegisterName(state_, typed).empty()) NoteUse(constantSymbols_, typed, span);
    };
    switch (form) {
      case isa::OperandForm::ProgramFlow:
        if (statement.typed2.empty())
          NoteUse(labelSymbols_, statement.typed1, statement.operand1);
        else
          NoteUse(labelSymbols_, statement.typed2, statement.operand2);
        break;
      case isa::OperandForm::RegisterAndOperand:
      case isa::OperandForm::PortAddress:
      case isa::OperandForm::StoreAddress:
        registerUse(statement.typed1, statement.operand1);
        registerUse(statement.typed2, statement.operand2);
        constantUse(statement.typed2, statement.operand2);
        break;
      case isa::OperandForm::ShiftOrRotate:
      case isa::OperandForm::NameregDirective:
        registerUse(statement.typed1, statement.operand1);
        break;
      default:
        break;
    }
  }

  // PASS 4 on the statements PASS 2 and 3 accepted, in source order.
  void ResolveAll() {
    for (Statement& statement : statements_) {
      if (statement.refused || !statement.placed) continue;
      const isa::Instruction* entry = isa::FindInstruction(statement.record.instruction);
      if (entry != nullptr) NoteUses(statement, entry->form);
      const std::size_t renames = state_.registerRenames.size();
      Faults faults = ResolveOperands(state_, statement.record);
      if (state_.registerRenames.size() > renames) {
        const RegisterRename& rename = state_.registerRenames.back();
        registerSymbols_.erase(rename.oldName);  // the register's old name is gone
        const std::string& newName = statement.record.operand2;
        registerSymbols_[newName] = symbols_.size();
        symbols_.push_back({SymbolKind::RegisterName,
                            newName,
                            statement.operand2,
                            isa::RegisterValueText(static_cast<unsigned>(rename.registerNumber)),
                            {}});
      }
      statement.resolved = faults.empty();
      Report(statement, std::move(faults), true);
    }
  }

  // The facts of a statement, its texts and places moved out: nothing reads it after.
  static StatementFacts Facts(Statement& statement) {
    FieldRecord& record = statement.record;
    StatementFacts facts;
    facts.line = record.sourceLine;
    facts.mnemonic = ToUpperText(record.instruction);
    const isa::Instruction* entry = isa::FindInstruction(facts.mnemonic);
    if (entry != nullptr && isa::TakesWord(entry->form) && statement.placed) {
      facts.address = static_cast<unsigned>(UpperHexValue(record.address));
      if (statement.resolved)
        facts.word = UpperHexValue(isa::EncodeStatement(record.instruction, record.operand1,
                                                        record.op1Value, record.op2Value));
    }
    facts.label = std::move(record.label);
    facts.labelSpan = std::move(statement.label);
    facts.mnemonicSpan = std::move(statement.instruction);
    const auto value = [&](std::string& text) {
      if (!statement.resolved) return std::string();
      const std::string upper = ToUpperText(text);
      if (isa::IsConditionName(upper) || upper == "ENABLE" || upper == "DISABLE" ||
          upper == "INTERRUPT")
        return std::string();
      return std::move(text);
    };
    const bool second = !statement.typed2.empty();
    if (!statement.typed1.empty() || second)
      facts.operands.push_back(
          {std::move(statement.typed1), std::move(statement.operand1), value(record.op1Value)});
    if (second)
      facts.operands.push_back(
          {std::move(statement.typed2), std::move(statement.operand2), value(record.op2Value)});
    return facts;
  }

  std::vector<Statement> statements_;
  AssemblerState state_;
  std::vector<Finding> errors_;
  std::vector<Symbol> symbols_;
  std::set<std::string, std::less<>> refusedNames_;
  // Only looked up, never walked in order: hashed.
  NameIndex labelSymbols_, constantSymbols_, registerSymbols_;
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
