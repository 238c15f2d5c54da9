#include "assembler/extended/front_end.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "assembler/extended/expression.h"
#include "assembler/extended/source_lines.h"
#include "assembler/extended/statement_text.h"
#include "common/hex.h"
#include "common/text.h"
#include "isa/instruction_set.h"

namespace zentar::assembler::extended {

namespace {

using isa::FindInstruction;
using isa::Instruction;
using isa::OperandForm;

constexpr std::int64_t kLastAddress = 0x3FF;

struct Statement {
  StatementText text;
  Origin origin;
  std::string mnemonic;  // the instruction word in upper case
  const Instruction* instruction = nullptr;
  bool rewritten = false;  // a field differs from what was written, so the line is joined anew
};

std::string Place(const Origin& origin) { return origin.file + ":" + std::to_string(origin.line); }

// The plain literal of a value for a place of `digits` hexadecimal digits. A value that
// does not fit keeps all its digits, so that the plain check refuses it by its value.
std::string PlainLiteral(std::int64_t value, std::size_t digits) {
  const auto bits = static_cast<std::uint64_t>(value);
  std::string text;
  for (std::uint64_t rest = value < 0 ? 0 - bits : bits; rest != 0; rest >>= 4)
    text.insert(text.begin(), kHexDigits[rest & 0xF]);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

// The value of an operand the plain language reads, when it is written as `digits`
// hexadecimal digits.
std::optional<std::int64_t> PlainValue(std::string_view operand, std::size_t digits) {
  if (operand.size() != digits) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : operand) {
    if (!IsHexDigit(c)) return std::nullopt;
    value = value * 16 + HexDigitValue(c);
  }
  return value;
}

// Where an instruction takes a value, and how many digits its plain literal has.
struct ValuePlace {
  std::string StatementText::*operand = nullptr;
  std::size_t digits = 0;
};

std::optional<ValuePlace> ValuePlaceOf(const Instruction& instruction, const StatementText& text) {
  switch (instruction.form) {
    case OperandForm::RegisterAndOperand:
    case OperandForm::PortAddress:
    case OperandForm::StoreAddress:
      return ValuePlace{&StatementText::operand2, 2};
    case OperandForm::ProgramFlow:
      return text.operand2.empty() ? ValuePlace{&StatementText::operand1, 3}
                                   : ValuePlace{&StatementText::operand2, 3};
    case OperandForm::InstWord:
      return ValuePlace{&StatementText::operand1, 5};
    case OperandForm::AddressDirective:
      return ValuePlace{&StatementText::operand1, 3};
    case OperandForm::ConstantDirective:
      return ValuePlace{&StatementText::operand2, 2};
    default:
      return std::nullopt;
  }
}

bool TakesMemoryWord(const std::string& mnemonic, const Instruction* instruction) {
  if (mnemonic.empty()) return false;
  // An unknown word is refused by the plain checks; until then it counts as an instruction.
  return instruction == nullptr || isa::TakesWord(instruction->form);
}

class Expander {
 public:
  explicit Expander(const FileReader& readFile) : readFile_(readFile) {}

  Expansion Run(std::string_view sourceText, const std::string& fileName) {
    ReadFile(sourceText, fileName, 0);
    PlaceStatements();
    EvaluateInstructions();
    std::stable_sort(errors_.begin(), errors_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& error : errors_) expansion_.errors.push_back(std::move(error.second));
    for (Statement& statement : statements_) {
      // A line that is cut the same way by the plain reading is kept as written.
      const bool asWritten = !statement.rewritten &&
                             statement.origin.text.find('\'') == std::string::npos &&
                             statement.origin.text.find('"') == std::string::npos;
      expansion_.lines.push_back(asWritten ? statement.origin.text : JoinStatement(statement.text));
      expansion_.origins.push_back(std::move(statement.origin));
    }
    return std::move(expansion_);
  }

 private:
  // An error of the statement `index`; they are sorted into file order at the end.
  void Error(std::size_t index, std::string message) {
    errors_.push_back({index, {statements_[index].origin, std::move(message), index}});
  }

  void ReadFile(std::string_view text, const std::string& file, int depth) {
    including_.push_back(file);
    std::vector<NumberedLine> lines = NonBlankLines(text);
    statements_.reserve(statements_.size() + lines.size());
    for (NumberedLine& line : lines) {
      StatementText fields = SplitStatement(line.text);
      Origin origin{file, line.line, std::move(line.text)};
      if (depth == 0 && origin.line == 1 && origin.text == kExtendedMarker) {
        StatementText header;
        header.comment = "; The expanded plain form of " + file +
                         ": INCLUDEs in place, values as plain literals.";
        statements_.push_back({std::move(header), std::move(origin), {}, nullptr, true});
        continue;
      }
      std::string mnemonic = ToUpperText(fields.instruction);
      if (mnemonic == "INCLUDE") {
        Include(std::move(fields), std::move(origin), depth);
      } else {
        const Instruction* instruction = FindInstruction(mnemonic);
        statements_.push_back(
            {std::move(fields), std::move(origin), std::move(mnemonic), instruction, false});
      }
    }
    including_.pop_back();
  }

  // The INCLUDE line stays as a comment (with its label), and the file's lines follow it.
  void Include(StatementText fields, Origin origin, int depth) {
    const std::string name = fields.operand1;
    StatementText mark;
    mark.label = fields.label;
    mark.comment = ";INCLUDE " + name + (fields.comment.empty() ? "" : " " + fields.comment);
    statements_.push_back({std::move(mark), origin, {}, nullptr, true});
    const std::size_t index = statements_.size() - 1;
    if (name.size() < 2 || name.front() != '"' || name.back() != '"' || !fields.operand2.empty())
      return Error(index, "INCLUDE takes one file name in double quotes, as INCLUDE \"uart.zsi\"");
    const std::string path =
        (std::filesystem::path(origin.file).parent_path() / name.substr(1, name.size() - 2))
            .lexically_normal()
            .string();
    for (const std::string& open : including_) {
      if (open != path) continue;
      std::string chain;
      for (const std::string& file : including_) chain += file + " includes ";
      return Error(index, "INCLUDE cycle: " + chain + path);
    }
    if (depth + 1 > kMaxIncludeDepth)
      return Error(index,
                   "INCLUDEs nested deeper than " + std::to_string(kMaxIncludeDepth) + " files");
    if (filesIncluded_ == kMaxIncludedFiles)
      return Error(index,
                   "more than " + std::to_string(kMaxIncludedFiles) + " INCLUDEs in one program");
    ++filesIncluded_;
    const std::optional<std::string> text = readFile_(path);
    if (!text) return Error(index, "cannot read the included file " + Quoted(path));
    expansion_.includedFiles.push_back(path);
    ReadFile(*text, path, depth + 1);
  }

  // Every label and CONSTANT name with its first definition, to tell a name defined only
  // later from one defined nowhere; gathered when first asked, as most programs never do.
  const std::unordered_map<std::string, std::size_t>& Definitions() {
    if (definitionsNoted_) return definitions_;
    definitionsNoted_ = true;
    for (std::size_t index = 0; index < statements_.size(); ++index) {
      const StatementText& text = statements_[index].text;
      if (!text.label.empty()) definitions_.emplace(text.label, index);
      if (statements_[index].mnemonic == "CONSTANT" && !text.operand1.empty())
        definitions_.emplace(text.operand1, index);
    }
    return definitions_;
  }

  // Why a name that an expression uses has no value.
  std::string UnknownName(const Evaluation& result, std::size_t index) {
    if (result.unknownName.empty()) return result.error;
    const auto definition = Definitions().find(result.unknownName);
    if (definition == definitions_.end()) return result.error;
    const std::string where = Place(statements_[definition->second].origin);
    if (definition->second > index)
      return Quoted(result.unknownName) + " is defined only later, at " + where +
             ", and its value is needed here";
    return Quoted(result.unknownName) + " has no value: its CONSTANT at " + where + " is refused";
  }

  std::optional<std::int64_t> LookUp(std::string_view name) const {
    const std::string key(name);
    if (const auto constant = constants_.find(key); constant != constants_.end())
      return constant->second;
    if (const auto label = labels_.find(key); label != labels_.end()) return label->second;
    return std::nullopt;
  }

  // A hexadecimal number with more or fewer digits than its place ("2" for "02"), unless
  // it is the name of a constant or label, as a name may start with a digit.
  bool IsNumberOfAnotherLength(std::string_view operand, std::size_t digits) {
    if (operand.empty() || operand.size() == digits || operand[0] < '0' || operand[0] > '9')
      return false;
    for (const char c : operand)
      if (!IsHexDigit(c)) return false;
    return !Definitions().contains(std::string(operand));
  }

  // The operand's value; an operand without anything of the extended language is read
  // as the plain language reads it, and is left as written.
  std::optional<std::int64_t> Value(std::size_t index, const ValuePlace& place) {
    Statement& statement = statements_[index];
    std::string& operand = statement.text.*place.operand;
    if (!NeedsEvaluation(operand) && !IsNumberOfAnotherLength(operand, place.digits))
      return PlainValue(operand, place.digits);
    const Evaluation result =
        Evaluate(operand, [this](std::string_view name) { return LookUp(name); });
    if (!result.value) {
      Error(index, UnknownName(result, index));
      return std::nullopt;
    }
    operand = PlainLiteral(*result.value, place.digits);
    statement.rewritten = true;
    return result.value;
  }

  // The addresses, as the plain reading gives them, with CONSTANT and ADDRESS values
  // worked out in order: they may name only what stands before them.
  void PlaceStatements() {
    labels_.reserve(statements_.size());
    std::int64_t counter = 0;
    for (std::size_t index = 0; index < statements_.size(); ++index) {
      Statement& statement = statements_[index];
      const Instruction* instruction = statement.instruction;
      std::int64_t address = std::min(counter, kLastAddress);
      if (instruction != nullptr && instruction->form == OperandForm::AddressDirective) {
        if (const auto target = Value(index, {&StatementText::operand1, 3})) {
          address = *target;
          counter = std::max(counter, *target);
        }
      } else if (instruction != nullptr && instruction->form == OperandForm::ConstantDirective) {
        const auto value = Value(index, {&StatementText::operand2, 2});
        if (value && *value >= 0 && *value <= 0xFF)
          constants_.emplace(statement.text.operand1, *value);
      } else if (TakesMemoryWord(statement.mnemonic, instruction)) {
        ++counter;
      }
      if (!statement.text.label.empty()) labels_.emplace(statement.text.label, address);
    }
  }

  void EvaluateInstructions() {
    for (std::size_t index = 0; index < statements_.size(); ++index) {
      const StatementText& text = statements_[index].text;
      const Instruction* instruction = statements_[index].instruction;
      if (instruction == nullptr || instruction->form == OperandForm::AddressDirective ||
          instruction->form == OperandForm::ConstantDirective)
        continue;
      if (const auto place = ValuePlaceOf(*instruction, text)) Value(index, *place);
    }
  }

  const FileReader& readFile_;
  Expansion expansion_;
  std::vector<std::pair<std::size_t, FrontEndError>> errors_;  // with their statements
  std::vector<Statement> statements_;
  std::vector<std::string> including_;  // the files being read, outermost first
  int filesIncluded_ = 0;
  std::unordered_map<std::string, std::size_t> definitions_;  // the defining statement
  bool definitionsNoted_ = false;
  std::unordered_map<std::string, std::int64_t> constants_;
  std::unordered_map<std::string, std::int64_t> labels_;
};

}  // namespace

Expansion Expand(std::string_view sourceText, const std::string& fileName,
                 const FileReader& readFile) {
  return Expander(readFile).Run(sourceText, fileName);
}

}  // namespace zentar::assembler::extended
