#include "assembler/workfiles.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "common/console.h"
#include "common/failure.h"

namespace zentar::assembler {

namespace {

constexpr std::size_t kTagLength = 12;
// A statement's console line is built whole up to this length; a longer one is not copied.
constexpr std::size_t kLineCopiedUpTo = 4096;

struct FieldLayout {
  char tag[kTagLength + 1];
  std::string FieldRecord::*member;
};

constexpr FieldLayout kAddress{"    ADDRESS-", &FieldRecord::address};
constexpr FieldLayout kLabel{"      LABEL-", &FieldRecord::label};
constexpr FieldLayout kInstruction{"INSTRUCTION-", &FieldRecord::instruction};
constexpr FieldLayout kOperand1{"   OPERAND1-", &FieldRecord::operand1};
constexpr FieldLayout kOp1Value{"  OP1 VALUE-", &FieldRecord::op1Value};
constexpr FieldLayout kOperand2{"   OPERAND2-", &FieldRecord::operand2};
constexpr FieldLayout kOp2Value{"  OP2 VALUE-", &FieldRecord::op2Value};
constexpr FieldLayout kComment{"    COMMENT-", &FieldRecord::comment};
constexpr FieldLayout kFormatted{"  FORMATTED-", &FieldRecord::formatted};
constexpr FieldLayout kLogFormat{"  LOGFORMAT-", &FieldRecord::logFormat};

constexpr FieldLayout kStatement[] = {kLabel, kInstruction, kOperand1, kOperand2, kComment};
constexpr FieldLayout kPlaced[] = {kAddress, kLabel, kInstruction, kOperand1, kOperand2, kComment};
constexpr FieldLayout kResolved[] = {kAddress,  kLabel,    kInstruction, kOperand1,
                                     kOp1Value, kOperand2, kOp2Value,    kComment};
constexpr FieldLayout kFormattedLayout[] = {kAddress,     kLabel,    kFormatted, kLogFormat,
                                            kInstruction, kOperand1, kOp1Value,  kOperand2,
                                            kOp2Value,    kComment};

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
  for (const FieldLayout& field : LayoutOf(file_))
    writer_.WriteLine(field.tag, record.*field.member);
}

void RecordWriter::Close() { writer_.Close(); }

void RequireStatements(const Statements& statements, WorkFile handedOnIn) {
  if (statements.empty()) throw Failure{failure::kInputPastEnd, WorkFileName(handedOnIn)};
}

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
  if (!label.empty()) {
    line.append(label);
    line.append(": ");
  }
  line.append(instruction);
  if (!operand1.empty()) {
    line.append(" ");
    line.append(operand1);
  }
  if (!operand2.empty()) {
    line.append(", ");
    line.append(operand2);
  }
  line.append(comment);
}

void PrintStatement(const FieldRecord& statement, bool withAddress) {
  // A statement of ordinary length goes out in one console write, built in storage kept
  // for the next one; a longer one goes out part by part, as any part may be most of a very
  // long line, which is never copied.
  const std::size_t size = statement.address.size() + statement.label.size() +
                           statement.instruction.size() + statement.operand1.size() +
                           statement.operand2.size() + statement.comment.size() + 10;
  if (size <= kLineCopiedUpTo) {
    static std::string line;
    line.clear();
    if (withAddress) line.append(statement.address).append(" ");
    AppendDisplayLine(line, statement.label, statement.instruction, statement.operand1,
                      statement.operand2, statement.comment);
    PrintText(line.append("\r\n"));
    return;
  }
  // The parts go out one by one: any of them may be most of a very long line.
  if (withAddress) {
    PrintText(statement.address);
    PrintText(" ");
  }
  if (!statement.label.empty()) {
    PrintText(statement.label);
    PrintText(": ");
  }
  PrintText(statement.instruction);
  if (!statement.operand1.empty()) {
    PrintText(" ");
    PrintText(statement.operand1);
  }
  if (!statement.operand2.empty()) {
    PrintText(", ");
    PrintText(statement.operand2);
  }
  PrintLine(statement.comment);
}

}  // namespace zentar::assembler
