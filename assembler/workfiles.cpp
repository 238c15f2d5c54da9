#include "assembler/workfiles.h"

#include <algorithm>
#include <cstring>
#include <iterator>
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

// Field `kIndex` of a record of `kLayout` (its tag, its value, CR LF), handed to `put`
// piece by piece. The layouts are known when compiling, so every field is written by code
// of its own.
template <const auto& kLayout, std::size_t kIndex, typename Put>
void PutField(Put&& put, const FieldRecord& record) {
  constexpr const FieldLayout& kField = kLayout[kIndex];
  put(std::string_view(kField.tag, kTagLength));
  if constexpr (kField.text == DisplayText::None)
    put(record.*kField.member);
  else if constexpr (kField.text == DisplayText::Op1Value)
    put(Op1Value(record));
  else if constexpr (kField.text == DisplayText::Op2Value)
    put(Op2Value(record));
  else if constexpr (kField.text == DisplayText::Formatted)
    PutFormattedText(put, record);
  else
    PutLogFormatText(put, record);
  put(std::string_view("\r\n", 2));
}

template <const auto& kLayout, typename Put>
void PutRecord(Put&& put, const FieldRecord& record) {
  [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
    (PutField<kLayout, kIndex>(put, record), ...);
  }
  (std::make_index_sequence<std::size(kLayout)>{});
}

// A record of `kLayout` to `writer`. The usual case goes into the writer's buffer with one
// check for room, against a bound that needs no walk through the display texts: each field
// is written once, and the two texts hold the instruction and the operands once more each
// and the values once, with 10 characters between them at most.
template <const auto& kLayout>
void WriteRecord(TextWriter& writer, const FieldRecord& record) {
  const std::size_t fields = record.address.size() + record.label.size() +
                             record.instruction.size() + record.operand1.size() +
                             Op1Value(record).size() + record.operand2.size() +
                             Op2Value(record).size() + record.comment.size();
  writer.WriteMade(3 * fields + 10 + std::size(kLayout) * (kTagLength + 2),
                   [&](const auto& put) { PutRecord<kLayout>(put, record); });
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
  switch (file_) {
    case WorkFile::Pass1:
    case WorkFile::Pass2:
      return WriteRecord<kStatement>(writer_, record);
    case WorkFile::Pass3:
      return WriteRecord<kPlaced>(writer_, record);
    case WorkFile::Pass4:
      return WriteRecord<kResolved>(writer_, record);
    case WorkFile::Pass5:
      break;
  }
  WriteRecord<kFormattedLayout>(writer_, record);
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
  // A statement of ordinary length goes out in one console write, made in the console's
  // buffer where it has room, else put together in a buffer of fixed size; a longer one goes out
  // part by part, as any part may be most of a very long line, which is never copied.
  const std::size_t size = statement.address.size() + statement.label.size() +
                           statement.instruction.size() + statement.operand1.size() +
                           statement.operand2.size() + statement.comment.size() + 10;
  const auto putLine = [&](char* to) {
    const auto put = [&](std::string_view piece) {
      to = CopyPiece(to, piece.data(), piece.size());
    };
    if (withAddress) {
      put(statement.address);
      put(" ");
    }
    PutDisplayLine(put, statement.label, statement.instruction, statement.operand1,
                   statement.operand2, statement.comment);
    put("\r\n");
    return to;
  };
  if (char* to = ConsoleRoom(size)) return ConsoleFilled(putLine(to));
  if (size <= kLineCopiedUpTo) {
    char line[kLineCopiedUpTo];
    PrintText({line, static_cast<std::size_t>(putLine(line) - line)});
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
