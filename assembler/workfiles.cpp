#include "assembler/workfiles.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "assembler/state.h"
#include "common/console.h"
#include "common/failure.h"
#include "common/failure_report.h"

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

constexpr std::string FieldRecord::*kEveryField[] = {
    &FieldRecord::address,  &FieldRecord::label,    &FieldRecord::instruction,
    &FieldRecord::operand1, &FieldRecord::op1Value, &FieldRecord::operand2,
    &FieldRecord::op2Value, &FieldRecord::comment,  &FieldRecord::formatted,
    &FieldRecord::logFormat};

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

void RecordWriter::Write(const StatementParts& parts) {
  const std::pair<std::string FieldRecord::*, std::string_view> values[] = {
      {&FieldRecord::label, parts.label},       {&FieldRecord::instruction, parts.instruction},
      {&FieldRecord::operand1, parts.operand1}, {&FieldRecord::operand2, parts.operand2},
      {&FieldRecord::comment, parts.comment},
  };
  for (const FieldLayout& field : LayoutOf(file_)) {
    std::string_view value;
    for (const auto& [member, text] : values)
      if (member == field.member) value = text;
    writer_.WriteText(field.tag);
    writer_.WriteLine(value);
  }
}

void RecordWriter::Close() { writer_.Close(); }

RecordReader::RecordReader(WorkFile file, const AssemblerState& state)
    : file_(file), statementLines_(state.statementLines) {
  const std::string name = WorkFileName(file);
  try {
    reader_ = std::make_unique<TextReader>(name);
  } catch (const Failure& failed) {
    if (!IsPassedOver(failed.number, state.stage)) throw;
  }
}

bool RecordReader::AtEnd() {
  if (!reader_) throw Failure{failure::kBadFileNameOrNumber, WorkFileName(file_)};
  return reader_->AtEnd();
}

// Work files are written with CR LF only, so a field line ends at LF and its CR is dropped.
// The value is appended to `value`, emptied by the caller, so that its storage is used again.
// This is the way of a line the buffer does not hold whole: one longer than the buffer, or
// one cut by the buffer's end.
void RecordReader::ReadValue(std::string& value) {
  if (reader_->AtEnd()) throw Failure{failure::kInputPastEnd, WorkFileName(file_)};
  // The field's old storage goes first, and the line is read at its own size and cut in
  // place, so that a long value is never held twice.
  value = std::string();
  std::string line = ReadUpTo(*reader_, "\n");
  if (line.ends_with('\r')) line.pop_back();
  line.erase(0, std::min(line.size(), kTagLength));
  value = std::move(line);
}

void RecordReader::Read(FieldRecord& record) {
  if (!reader_) throw Failure{failure::kBadFileNameOrNumber, WorkFileName(file_)};
  // Fields this file does not hold are emptied, as in a fresh record.
  for (std::string FieldRecord::*member : kEveryField) (record.*member).clear();
  std::string_view chunk = reader_->Available();
  // What the fields taken from `chunk` used up is consumed before any other read.
  const auto consumeTaken = [&] {
    reader_->Consume(static_cast<std::size_t>(chunk.data() - reader_->Available().data()));
  };
  for (const FieldLayout& field : LayoutOf(file_)) {
    // The usual case: the whole line is in the buffer and goes straight to its field.
    const void* found = std::memchr(chunk.data(), '\n', chunk.size());
    if (found == nullptr) {
      consumeTaken();
      ReadValue(record.*field.member);
      chunk = reader_->Available();
      continue;
    }
    const auto lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - chunk.data());
    const std::size_t valueEnd = lineEnd > 0 && chunk[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
    if (valueEnd > kTagLength)
      (record.*field.member).append(chunk.data() + kTagLength, valueEnd - kTagLength);
    chunk.remove_prefix(lineEnd + 1);
  }
  consumeTaken();
  // Every work file holds the statements of "pass1.dat" in the same order.
  record.sourceLine = recordsRead_ < statementLines_.size() ? statementLines_[recordsRead_] : 0;
  ++recordsRead_;
}

FieldRecord RecordReader::Read() {
  FieldRecord record;
  Read(record);
  return record;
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
