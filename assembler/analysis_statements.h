// The statements of a source as the analysis reads them: each cut as PASS 1 cuts it, kept
// as places in its line (nothing is copied), with what the checking passes decided.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/analysis.h"
#include "assembler/line_cut.h"
#include "isa/instruction_set.h"

namespace zentar::assembler {

inline constexpr std::size_t kUnchanged = static_cast<std::size_t>(-1);

struct AnalysedStatement {
  // Provided, so that a statement made in the list has its members set once each instead
  // of the whole record cleared first.
  AnalysedStatement() {}  // NOLINT(modernize-use-equals-default)

  std::string_view head;  // its line up to the comment, where the places count from
  long line = 0;          // as an editor counts lines
  ByteSpan label, instruction, operand1, operand2, whole;
  std::string_view comment;  // from its ';', without trailing spaces; only when asked for
  bool ascii = true;         // a column is then the byte offset

  // What PASS 2 and PASS 3 decided.
  const isa::Instruction* entry = nullptr;  // its instruction, when the word is one
  std::size_t changed = kUnchanged;  // where PASS 2's forms of the operands are, if it changed any
  unsigned address = 0;              // where it was placed
  bool labelRefused = false;
  bool refused = false;  // the instruction or operands are wrong
  bool placed = false;

  // The editor column of byte `offset` of the head: a UTF-8 sequence counts once.
  long ColumnOf(std::size_t offset) const {
    return ascii ? static_cast<long>(offset) + 1 : CountedColumnOf(offset);
  }
  long CountedColumnOf(std::size_t offset) const;

  // The text of a part; a part lies inside the head, so no check is needed.
  std::string_view Text(ByteSpan part) const {
    return {head.data() + part.begin, part.end - part.begin};
  }
  // The span of a part, put in place: a span is costly to move. Inline, as the columns of
  // an ASCII line are its offsets and a span is put for most parts.
  void PutSpan(SourceSpan& span, ByteSpan part) const {
    span.line = line;
    span.column = ColumnOf(part.begin);
    span.endColumn = ColumnOf(part.end);
  }
  SourceSpan Span(ByteSpan part) const {
    SourceSpan span;
    PutSpan(span, part);
    return span;
  }
};

// Every non-blank line of a source as a statement, in the text they view: the source
// itself, or a copy with each TAB read as a space when it holds one. The comments are
// kept when `withComments`.
class SourceStatements {
 public:
  SourceStatements(std::string_view source, bool withComments);
  SourceStatements(const SourceStatements&) = delete;
  SourceStatements& operator=(const SourceStatements&) = delete;

  std::vector<AnalysedStatement>& List() { return statements_; }

 private:
  std::string spaced_;
  std::vector<AnalysedStatement> statements_;
};

}  // namespace zentar::assembler
