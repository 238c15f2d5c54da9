#include "assembler/workfiles.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "assembler/display_texts.h"
#include "common/console.h"
#include "common/failure.h"
#include "common/piece_copy.h"

namespace zentar::assembler {

namespace {

constexpr std::size_t kTagLength = 12;
// A statement's console line is built whole up to this length; a longer one is not copied.
constexpr std::size_t kLineCopiedUpTo = 4096;

enum class DisplayText { None, Op1Value, Op2Value, Formatted, LogFormat };

struct FieldLayout {
  char tag[kTagLength + 1];
  std::string FieldRecord::*member;  // null for a value or a display text
  DisplayText text = DisplayText::None;
};

constexpr FieldLayout kAddress{"    ADDRESS-", &FieldRecord::address};
constexpr FieldLayout kLabel{"      LABEL-", &FieldRecord::label};
constexpr FieldLayout kInstruction{"INSTRUCTION-", &FieldRecord::instruction};
constexpr FieldLayout kOperand1{"   OPERAND1-", &FieldRecord::operand1};
constexpr FieldLayout kOp1Value{"  OP1 VALUE-", nullptr, DisplayText::Op1Value};
constexpr FieldLayout kOperand2{"   OPERAND2-", &FieldRecord::operand2};
constexpr FieldLayout kOp2Value{"  OP2 VALUE-", nullptr, DisplayText::Op2Value};
constexpr FieldLayout kComment{"    COMMENT-", &FieldRecord::comment};
constexpr FieldLayout kFormatted{"  FORMATTED-", nullptr, DisplayText::Formatted};
constexpr FieldLayout kLogFormat{"  LOGFORMAT-", nullptr, DisplayText::LogFormat};

constexpr FieldLayout kStatement[] = {kLabel, kInstruction, kOperand1, kOperand2, kComment};
constexpr FieldLayout kPlaced[] = {kAddress, kLabel, kInstruction, kOperand1, kOperand2, kComment};
constexpr FieldLayout kResolved[] = {kAddress,  kLabel,    kInstruction, kOperand1,
                                     kOp1Value, kOperand2, kOp2Value,    kComment};
constexpr FieldLayout kFormattedLayout[] = {kAddress,     kLabel,    kFormatted, kLogFormat,
                                            kInstruction, kOperand1, kOp1Value,  kOperand2,
                                            kOp2Value,    kComment};

// The value of a field, piece by piece.
template <typename Put>
void PutValue(Put&& put, const FieldLayout& field, const FieldRecord& record) {
  switch (field.text) {
    case DisplayText::None:
      put(record.*field.member);
      break;
    case DisplayText::Op1Value:
      put(Op1Value(record));
      break;
    case DisplayText::Op2Value:
      put(Op2Value(record));
      break;
    case DisplayText::Formatted:
      PutFormattedText(put, record);
      break;
    case DisplayText::LogFormat:
      PutLogFormatText(put, record);
      break;
  }
}

std::span<const FieldLayout> LayoutOf(WorkFile file) {
  switch (file) {
    case WorkFile::Pass1:
    case WorkFile::Pass2:
      return kStatement;
    case WorkFile::Pass3:
      return kPlaced;
    case WorkFile::Pass4:
      return kResolved;
    case WorkFile::Pass5:
      break;
  }
  return kFormattedLayout;
}

}  // namespace

const char* WorkFileName(WorkFile file) {
  switch (file) {
    case WorkFile::Pass1:
      return "pass1.dat";
    case WorkFile::Pass2:
      return "pass2.dat";
    case WorkFile::Pass3:
      return "pass3.dat";
    case WorkFile::Pass4:
      return "pass4.dat";
    case WorkFile::Pass5:
      break;
  }
  return "pass5.dat";
}

RecordWriter::RecordWriter(WorkFile file)
    : file_(file), writer_(WorkFileName(file), Unfinished::KeptIfEmpty) {}

void RecordWriter::Write(const FieldRecord& record) {
  const std::span<const FieldLayout> layout = LayoutOf(file_);
  // The usual case: the whole record goes into the writer's buffer with one check for room,
  // against a bound that needs no walk through the display texts. Each field is written
  // once, and the two texts hold the instruction and the operands once more each and the
  // values once, with 10 characters between them at most.
  const std::size_t fields = record.address.size() + record.label.size() +
                             record.instruction.size() + record.operand1.size() +
                             record.op1Value.size() + record.operand2.size() +
                             record.op2Value.size() + record.comment.size();
  if (char* to = writer_.Room(3 * fields + 10 + layout.size() * (kTagLength + 2))) {
    const auto copy = [&](std::string_view piece) {
      to = CopyPiece(to, piece.data(), piece.size());
    };
    for (const FieldLayout& field : layout) {
      to = CopyPiece(to, field.tag, kTagLength);
      PutValue(copy, field, record);
      *to++ = '\r';
      *to++ = '\n';
    }
    writer_.Filled(to);
    return;
  }
  const auto write = [&](std::string_view piece) { writer_.WriteText(piece); };
  for (const FieldLayout& field : layout) {
    writer_.WriteText(std::string_view(field.tag, kTagLength));
    PutValue(write, field, record);
    writer_.WriteText("\r\n");
  }
}

void RecordWriter::Close() { writer_.Close(); }

void RequireStatements(const Statements& statements, WorkFile handedOnIn) {
  if (statements.empty()) throw Failure{failure::kInputPastEnd, WorkFileName(handedOnIn)};
}

namespace {

// The console form of a statement, handed to `put` piece by piece.
template <typename Put>
void PutDisplayLine(Put&& put, std::string_view label, std::string_view instruction,
                    std::string_view operand1, std::string_view operand2,
                    std::string_view comment) {
  if (!label.empty()) {
    put(label);
    put(": ");
  }
  put(instruction);
  if (!operand1.empty()) {
    put(" ");
    put(operand1);
  }
  if (!operand2.empty()) {
    put(", ");
    put(operand2);
  }
  put(comment);
}

}  // namespace

std::string DisplayLine(std::string_view label, std::string_view instruction,
                        std::string_view operand1, std::string_view operand2,
                        std::string_view comment) {
  std::string line;
  AppendDisplayLine(line, label, instruction, operand1, operand2, comment);
  return line;
}

void AppendDisplayLine(std::string& line, std::string_view label, std::string_view instruction,
                       std::string_view operand1, std::string_view operand2,
                       std::string_view comment) {
  PutDisplayLine([&](std::string_view piece) { line.append(piece); }, label, instruction, operand1,
                 operand2, comment);
}

void PrintStatement(const FieldRecord& statement, bool withAddress) {
  // A statement of ordinary length goes out in one console write, put together in a buffer
  // of fixed size; a longer one goes out part by part, as any part may be most of a very
  // long line, which is never copied.
  const std::size_t size = statement.address.size() + statement.label.size() +
                           statement.instruction.size() + statement.operand1.size() +
                           statement.operand2.size() + statement.comment.size() + 10;
  if (size <= kLineCopiedUpTo) {
    char line[kLineCopiedUpTo];
    std::size_t used = 0;
    const auto put = [&](std::string_view piece) {
      CopyPiece(line + used, piece.data(), piece.size());
      used += piece.size();
    };
    if (withAddress) {
      put(statement.address);
      put(" ");
    }
    PutDisplayLine(put, statement.label, statement.instruction, statement.operand1,
                   statement.operand2, statement.comment);
    put("\r\n");
    PrintText({line, used});
    return;
  }
  if (withAddress) {
    PrintText(statement.address);
    PrintText(" ");
  }
  PutDisplayLine(PrintText, statement.label, statement.instruction, statement.operand1,
                 statement.operand2, statement.comment);
  PrintLine();
}

}  // namespace zentar::assembler
