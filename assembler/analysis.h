// What is wrong with a source and what it defines, found in memory without work files:
// the one analysis behind zentar's diagnostics, its warnings and the language server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/file_name.h"

namespace zentar::assembler {

// A stretch of one source line. Lines and columns count from 1; a column counts
// characters as an editor shows them (a UTF-8 sequence is one, a TAB is one), and
// endColumn is the first column after the stretch. `file` is empty for the analysed
// text itself and names an included file otherwise.
struct SourceSpan {
  FileName file;
  long line = 0;
  long column = 0;
  long endColumn = 0;
};

enum class Severity { Error, Warning };

// One error or warning, in the words of the plain diagnostic line ("FILE:LINE:COLUMN:
// error: MESSAGE" without its head).
struct Finding {
  Severity severity = Severity::Error;
  SourceSpan span;
  std::string message;
};

// An operand as written, and what PASS 4 resolved it to ("s3", "(s3)", "3C", "01A",
// "35401"); `value` is empty where the operand was refused or is a keyword.
struct OperandFacts {
  std::string text;
  SourceSpan span;
  std::string value;
};

// The operands of one statement, at most two, kept in the statement: a list of their own
// would be one allocation for every statement of a source. An operand is made when it is
// added, so that a statement with fewer is not cleared for two.
class OperandList {
 public:
  static constexpr std::size_t kMost = 2;

  OperandList() {}  // NOLINT(modernize-use-equals-default): no operand is made yet
  OperandList(const OperandList& other) {
    for (const OperandFacts& operand : other) Add(operand);
  }
  OperandList(OperandList&& other) noexcept {
    for (OperandFacts& operand : other) Add(std::move(operand));
  }
  OperandList& operator=(const OperandList& other) {
    if (this != &other) {
      clear();
      for (const OperandFacts& operand : other) Add(operand);
    }
    return *this;
  }
  OperandList& operator=(OperandList&& other) noexcept {
    if (this != &other) {
      clear();
      for (OperandFacts& operand : other) Add(std::move(operand));
    }
    return *this;
  }
  ~OperandList() { clear(); }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  OperandFacts& operator[](std::size_t index) { return operands_[index]; }
  const OperandFacts& operator[](std::size_t index) const { return operands_[index]; }
  OperandFacts& front() { return operands_[0]; }
  const OperandFacts& front() const { return operands_[0]; }
  OperandFacts& back() { return operands_[count_ - 1]; }
  const OperandFacts& back() const { return operands_[count_ - 1]; }
  OperandFacts* begin() { return operands_; }
  const OperandFacts* begin() const { return operands_; }
  OperandFacts* end() { return operands_ + count_; }
  const OperandFacts* end() const { return operands_ + count_; }

  // The next operand, empty; a statement has no third.
  OperandFacts& emplace_back() {
    if (count_ == kMost) throw std::length_error("a statement has at most two operands");
    // Default-initialised: each member set once, by its own initialiser.
    return *::new (static_cast<void*>(operands_ + count_++)) OperandFacts;
  }
  void push_back(const OperandFacts& operand) {
    if (count_ == kMost) throw std::length_error("a statement has at most two operands");
    Add(operand);
  }
  void clear() {
    while (count_ > 0) std::destroy_at(operands_ + --count_);
  }

 private:
  // Only from lists of at most kMost, or after the check.
  template <typename Operand>
  void Add(Operand&& operand) {
    ::new (static_cast<void*>(operands_ + count_)) OperandFacts(std::forward<Operand>(operand));
    ++count_;
  }

  union {
    OperandFacts operands_[kMost];  // the first count_ are made
  };
  std::size_t count_ = 0;
};

// One statement (a non-blank line with an instruction or directive, or a lone label).
struct StatementFacts {
  // Provided, so that a statement made in place in a list has its members set once each
  // instead of the whole of it cleared first.
  StatementFacts() {}  // NOLINT(modernize-use-equals-default)

  long line = 0;
  std::string label;  // without its colon; empty when there is none
  SourceSpan labelSpan;
  std::string mnemonic;  // upper case; empty for a lone label
  SourceSpan mnemonicSpan;
  OperandList operands;
  std::optional<unsigned> address;    // where its word goes, for statements that take one
  std::optional<std::uint32_t> word;  // its 18-bit word, when it assembled
};

enum class SymbolKind { Label, Constant, RegisterName };

// A name the source defines: a line label, a CONSTANT or the new name of a NAMEREG.
struct Symbol {
  SymbolKind kind = SymbolKind::Label;
  std::string name;
  SourceSpan definition;  // the name where it is defined
  // Label: its three-digit address; constant: its two-digit value; register name: the
  // register, "s0" to "sF".
  std::string value;
  std::vector<SourceSpan> uses;  // every operand that names it, in file order
};

struct Analysis {
  std::vector<Finding> findings;  // errors and warnings, in file order
  std::vector<StatementFacts> statements;
  std::vector<Symbol> symbols;  // in the order of their definitions
};

// Reads an included file by the path an INCLUDE names, relative to the including one;
// empty when it cannot be read.
using IncludeReader = std::function<std::optional<std::string>(const std::string& path)>;

struct AnalysisOptions {
  std::string fileName;  // the analysed text's own name, for relative includes
  IncludeReader readInclude;
};

// The whole source checked as PASS 1 to PASS 4 check it, going on after each error:
// every mistake once, in file order; an error that only follows from an earlier one is
// not reported again (a use of a name whose definition was refused, or of a name one or
// two edits from it). When there is no error, the warnings of FindWarnings are the
// findings.
Analysis Analyse(std::string_view sourceText, const AnalysisOptions& options = {});

// Warnings for likely mistakes that assemble, from the facts of an analysis, in file
// order: they are found in one sweep that takes the statements in line order and the
// symbols in the order of their definitions, as Analyse gives them.
std::vector<Finding> FindWarnings(const Analysis& analysis);

// The source as PASS 5 writes it to the reformatted file (lines without their ends),
// or nothing when the source has errors.
std::optional<std::vector<std::string>> ReformatSource(std::string_view sourceText);

}  // namespace zentar::assembler
