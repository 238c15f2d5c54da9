// An open document: its text as the editor last sent it, and what the analysis found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/analysis.h"
#include "zenls/framing.h"
#include "zenls/text_changes.h"
#include "zenls/text_positions.h"

namespace zentar::zenls {

// Beyond these a document is kept but not checked (and the editor is told why): the
// largest program the tables allow has about 1400 lines, far below, and the analysis of
// a line of megabytes would only keep the editor waiting.
inline constexpr long kMostCheckedLines = 50000;
inline constexpr std::size_t kLongestCheckedLine = 65536;
// Edits that could make a text longer than one message may carry are refused.
inline constexpr std::size_t kLongestText = kLargestBody;

struct MnemonicFacts;

// Where an instruction or directive word stands, and what it assembled to.
struct InstructionAt {
  long line = 0;
  long column = 0;
  long endColumn = 0;
  const MnemonicFacts* facts = nullptr;
  std::optional<unsigned> address;
  std::optional<std::uint32_t> word;
};

class Document {
 public:
  Document(std::string uri, long version, std::string text);

  // The text after `changes` (moved from), checked again.
  void Change(long version, std::vector<TextChange>& changes);

  const std::string& uri() const { return uri_; }
  long version() const { return version_; }
  const std::string& text() const { return text_; }
  const LineIndex& lines() const { return lines_; }
  // The findings and symbols of the analysis; its statements are in instructions().
  const assembler::Analysis& analysis() const { return analysis_; }
  const std::vector<InstructionAt>& instructions() const { return instructions_; }
  // Why the document was not checked; empty when it was.
  const std::string& notChecked() const { return notChecked_; }

  // The text of line `line` (from 0).
  std::string_view Line(long line) const { return lines_.Line(text_, line); }
  // The line end the document uses.
  std::string_view LineEnd() const { return lines_.LineEnd(text_); }
  // A span of this document as a protocol range.
  Range RangeOf(const assembler::SourceSpan& span) const;
  // Where `name` stands inside a span (an operand "(port)" names port inside its
  // brackets); the whole span when it is not found there.
  Range NameRange(const assembler::SourceSpan& span, std::string_view name) const;
  // The analysis's line and column (from 1) of a protocol position, or nothing for a
  // position outside the document.
  std::optional<assembler::SourceSpan> SpanAt(const Position& position) const;

 private:
  // Runs the analysis on the text as it is now.
  void Check();

  std::string uri_;
  long version_;
  std::string text_;
  LineIndex lines_;
  assembler::Analysis analysis_;
  std::vector<InstructionAt> instructions_;
  std::string notChecked_;
};

// Whether a span (of this document) holds a column of its line; a column just after the
// span counts, as an editor's cursor stands there at the end of a word.
bool SpanHolds(const assembler::SourceSpan& span, long line, long column);

}  // namespace zentar::zenls
