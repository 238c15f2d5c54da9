// The statements that the passes hand on in memory, one FieldRecord each; the work files
// "pass1.dat" to "pass5.dat" that each pass also leaves, and the console form of a statement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_writer.h"

namespace zentar::assembler {

// One statement. Each work file stores a subset of these fields, in its own order;
// a field is known by its position in the record alone. No field holds a CR or an LF.
struct FieldRecord {
  std::string address;
  std::string label;
  std::string instruction;
  std::string operand1;
  std::string op1Value;
  std::string operand2;
  std::string op2Value;
  std::string comment;
  // A value that is its long operand itself is not copied beside it (see LendsValue): the
  // value field is then empty and read through Op1Value and Op2Value.
  bool op1IsOperand = false;
  bool op2IsOperand = false;
  // pass5.dat also holds the two display texts, which are made from these fields as they
  // are written (see display_texts.h).
  // The source line the statement came from (0 when not known); no work file holds it.
  long sourceLine = 0;
};

inline std::string_view Op1Value(const FieldRecord& record) {
  return record.op1IsOperand ? std::string_view(record.operand1) : record.op1Value;
}
inline std::string_view Op2Value(const FieldRecord& record) {
  return record.op2IsOperand ? std::string_view(record.operand2) : record.op2Value;
}

// The statements of the source in order, as the last pass left them: each checking pass
// keeps those it wrote to its work file, so that what is handed on is what the file holds.
using Statements = std::vector<FieldRecord>;

// The fields of a statement as PASS 1 cuts them out of its source line, as views into it.
struct StatementParts {
  std::string_view label, instruction, operand1, operand2, comment;
};

enum class WorkFile { Pass1, Pass2, Pass3, Pass4, Pass5 };

const char* WorkFileName(WorkFile file);

// Creates the work file anew and writes records to it, one field line each:
// a 12-character tag, the value exactly, CR LF.
class RecordWriter {
 public:
  explicit RecordWriter(WorkFile file);
  void Write(const FieldRecord& record);
  void Close();

 private:
  WorkFile file_;
  TextWriter writer_;
};

// A pass takes its first statement before it asks whether there are more, as it once read
// the first record of the earlier pass's work file: none at all (a source of blank lines
// only) is failure 62, a read past the end of `handedOnIn`.
void RequireStatements(const Statements& statements, WorkFile handedOnIn);

// The one-line console form of a statement: "loop: LOAD s0, 01;count".
std::string DisplayLine(std::string_view label, std::string_view instruction,
                        std::string_view operand1, std::string_view operand2,
                        std::string_view comment);

// The same, appended to `line`.
void AppendDisplayLine(std::string& line, std::string_view label, std::string_view instruction,
                       std::string_view operand1, std::string_view operand2,
                       std::string_view comment);

// Prints the console form of a statement, after its address when `withAddress`, part by
// part without copying: any part may be most of a very long line.
void PrintStatement(const FieldRecord& statement, bool withAddress);

}  // namespace zentar::assembler
