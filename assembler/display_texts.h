// The two display texts of a statement that the reformatted source and the log show,
// handed out piece by piece, so that a long operand is never copied to make them.
#pragma once

#include <cstddef>
#include <string_view>

#include "assembler/workfiles.h"
#include "common/text.h"

namespace zentar::assembler {

// "COMPARE count, max"
template <typename Put>
void PutFormattedText(Put&& put, const FieldRecord& record) {
  put(record.instruction);
  if (!record.operand1.empty()) {
    put(" ");
    put(record.operand1);
  }
  if (!record.operand2.empty()) {
    put(", ");
    put(record.operand2);
  }
}

// The same with each value that differs from its operand in brackets:
// "COMPARE count[s0], max[3F]".
template <typename Put>
void PutLogFormatText(Put&& put, const FieldRecord& record) {
  put(record.instruction);
  if (!record.operand1.empty()) {
    put(" ");
    put(record.operand1);
  }
  if (!record.op1IsOperand && !SameText(record.operand1, record.op1Value)) {
    put("[");
    put(record.op1Value);
    put("]");
  }
  if (!record.operand2.empty()) {
    put(", ");
    put(record.operand2);
  }
  if (!record.op2IsOperand && !SameText(record.operand2, record.op2Value)) {
    put("[");
    put(record.op2Value);
    put("]");
  }
}

inline std::size_t FormattedSize(const FieldRecord& record) {
  std::size_t size = 0;
  PutFormattedText([&](std::string_view piece) { size += piece.size(); }, record);
  return size;
}

inline std::size_t LogFormatSize(const FieldRecord& record) {
  std::size_t size = 0;
  PutLogFormatText([&](std::string_view piece) { size += piece.size(); }, record);
  return size;
}

}  // namespace zentar::assembler
