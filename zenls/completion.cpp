/*
 * Builds the completion list for a cursor position from the text before it on its line. ContextOf
 * decides whether an instruction word or an operand is being typed; the first case offers every
 * known mnemonic, the second goes to OperandItems, which picks registers, labels, constants or
 * keywords by the operand form of the mnemonic. Names come from the document's last analysis, and
 * an unknown mnemonic or a comment yields an empty list.
 */
#include <array>
#include <cctype>

#include "zenls/features.h"
#include "zenls/instruction_facts.h"

namespace zentar::zenls {

namespace {

namespace item_kind {
// These numbers are fixed by the protocol's CompletionItemKind; the editor picks an icon by them.
constexpr int kFunction = 3;
constexpr int kVariable = 6;
constexpr int kKeyword = 14;
constexpr int kConstant = 21;
}  // namespace item_kind

// Where the cursor stands in its line, cut as the assembler cuts a line: the comment
// first, then the label up to the first ':', then the instruction word and its operands.
struct LineContext {
  enum class Place { Nothing, Mnemonic, Operand };
  Place place = Place::Nothing;
  std::string mnemonic;  // upper case
  int operand = 0;       // 0 for the first, 1 for the second
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Takes only the text before the cursor, so what follows it on the line has no influence. For
// "loop: add count, 0" the label is cut off, the mnemonic becomes "ADD" and the comma makes the
// operand 1.
LineContext ContextOf(std::string_view before) {
  LineContext context;
  // Tested before the label, because a ':' inside a comment must not be taken for the end of a
  // label.
  if (before.find(';') != std::string_view::npos) return context;
  if (const std::size_t colon = before.find(':'); colon != std::string_view::npos)
    before.remove_prefix(colon + 1);
  while (!before.empty() && IsBlank(before.front())) before.remove_prefix(1);
  std::size_t blank = 0;
  while (blank < before.size() && !IsBlank(before[blank])) ++blank;
  // No blank after the word means that the cursor still touches it, or that nothing is typed yet;
  // both ask for a mnemonic.
  if (blank == before.size()) {
    context.place = LineContext::Place::Mnemonic;
    return context;
  }
  context.place = LineContext::Place::Operand;
  for (const char c : before.substr(0, blank))
    context.mnemonic.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  // Further commas change nothing: the result stays 1.
  context.operand = before.substr(blank).find(',') == std::string_view::npos ? 0 : 1;
  return context;
}

// The register names in force on `line`: s0 to sF, as the NAMEREG lines above it
// renamed them.
std::array<std::string, 16> RegisterNamesOn(const assembler::Analysis& analysis, long line) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::array<std::string, 16> names;
  for (int i = 0; i < 16; ++i) names[static_cast<std::size_t>(i)] = std::string("s") + kDigits[i];
  for (const assembler::Symbol& symbol : analysis.symbols) {
    // A renaming holds only below its own line, so one on the cursor's line does not count yet. If
    // a register is renamed twice above it, the later entry in symbols wins.
    if (symbol.kind != assembler::SymbolKind::RegisterName || symbol.definition.line >= line)
      continue;
    if (symbol.value.size() != 2) continue;
    const std::string_view digits = kDigits;
    const std::size_t number = digits.find(symbol.value[1]);
    // A character that is no digit of kDigits gives npos, which is not below 16, so the same test
    // passes over such a value.
    if (number < names.size()) names[number] = symbol.name;
  }
  return names;
}

class Items {
 public:
  void Add(std::string label, int kind, std::string detail) {
    items_.push_back({{"label", std::move(label)}, {"kind", kind}, {"detail", std::move(detail)}});
  }
  // With bracketed set, the brackets are part of the label, as in "(s0)"; the detail keeps the
  // register's own number, so a renamed register can still be recognised.
  void Registers(const assembler::Analysis& analysis, long line, bool bracketed) {
    const std::array<std::string, 16> names = RegisterNamesOn(analysis, line);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < names.size(); ++i)
      Add(bracketed ? "(" + names[i] + ")" : names[i], item_kind::kVariable,
          std::string("register s") + kDigits[i]);
  }
  void Symbols(const assembler::Analysis& analysis, assembler::SymbolKind kind) {
    const bool label = kind == assembler::SymbolKind::Label;
    for (const assembler::Symbol& symbol : analysis.symbols)
      if (symbol.kind == kind)
        Add(symbol.name, label ? item_kind::kFunction : item_kind::kConstant,
            (label ? "label at " : "constant ") + symbol.value);
  }
  void Words(const std::vector<std::string_view>& words, const std::string& detail) {
    for (const std::string_view word : words) Add(std::string(word), item_kind::kKeyword, detail);
  }
  // Moves the items out, so call it once, after the last Add.
  json List() { return {{"isIncomplete", false}, {"items", std::move(items_)}}; }

 private:
  json items_ = json::array();
};

void OperandItems(Items& items, const assembler::Analysis& analysis, long line,
                  const LineContext& context) {
  const MnemonicFacts* facts = FindMnemonic(context.mnemonic);
  if (!facts) return;
  using isa::OperandForm;
  const bool first = context.operand == 0;
  switch (facts->form) {
    case OperandForm::ProgramFlow:
      // A condition can only come first, while a label fits either place: "jump start" has it
      // first, "jump nz,loop" second.
      if (first) items.Words(FlagConditions(), "flag condition");
      items.Symbols(analysis, assembler::SymbolKind::Label);
      break;
    case OperandForm::Return:
      if (first) items.Words(FlagConditions(), "flag condition");
      break;
    case OperandForm::ReturnInterrupt:
    case OperandForm::InterruptFlag:
      if (first) items.Words(Keywords(facts->form), facts->operands);
      break;
    case OperandForm::RegisterAndOperand:
      items.Registers(analysis, line, false);
      // The first operand must be a register; constants join only for the second.
      if (!first) items.Symbols(analysis, assembler::SymbolKind::Constant);
      break;
    case OperandForm::PortAddress:
    case OperandForm::StoreAddress:
      if (first) {
        items.Registers(analysis, line, false);
      } else {
        // As second operand a register stands in brackets, a constant without them.
        items.Registers(analysis, line, true);
        items.Symbols(analysis, assembler::SymbolKind::Constant);
      }
      break;
    case OperandForm::ShiftOrRotate:
    case OperandForm::NameregDirective:
      if (first) items.Registers(analysis, line, false);
      break;
    case OperandForm::InstWord:
    case OperandForm::AddressDirective:
    case OperandForm::ConstantDirective:
      break;
  }
}

}  // namespace

json Completion(const Document& document, const Position& position) {
  // Called before the line is fetched, because it throws RequestError for a position outside the
  // document. Its line counts from 1, as the symbols' definition lines do, while position.line
  // counts from 0.
  const assembler::SourceSpan place = PlaceOf(document, position);
  const std::string_view line = document.Line(position.line);
  // The protocol counts the character in UTF-16 units, so it must become a byte offset before the
  // line is cut.
  const LineContext context = ContextOf(line.substr(0, ByteFromUtf16(line, position.character)));
  Items items;
  if (context.place == LineContext::Place::Mnemonic) {
    for (const MnemonicFacts& facts : Mnemonics())
      items.Add(std::string(facts.mnemonic), item_kind::kKeyword,
                (facts.directive ? "directive: " : "") + facts.operands);
  } else if (context.place == LineContext::Place::Operand) {
    OperandItems(items, document.analysis(), place.line, context);
  }
  return items.List();
}

}  // namespace zentar::zenls
