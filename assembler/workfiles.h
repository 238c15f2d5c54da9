// The work files "pass1.dat" to "pass5.dat" that hand statements from pass to pass,
// one FieldRecord per statement, and the console form of a statement.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_reader.h"
#include "common/text_writer.h"

namespace zentar::assembler {

struct AssemblerState;

// One statement. Each work file stores a subset of these fields, in its own order;
// a field is known by its position in the record alone.
struct FieldRecord {
  std::string address;
  std::string label;
  std::string instruction;
  std::string operand1;
  std::string op1Value;
  std::string operand2;
  std::string op2Value;
  std::string comment;
  std::string formatted;
  std::string logFormat;
  // The source line the statement came from (0 when not known). No work file holds it:
  // RecordReader takes it from the lines PASS 1 noted in the AssemblerState.
  long sourceLine = 0;
};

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
  // The same for a statement still in its source line: no part of it is copied. Fields
  // that the parts do not have are written empty.
  void Write(const StatementParts& parts);
  void Close();

 private:
  WorkFile file_;
  TextWriter writer_;
};

// Reads the records of a work file written by an earlier pass.
class RecordReader {
 public:
  // A work file that has gone missing is passed over here during clean-up (see
  // IsPassedOver); the first read from it is then failure 52.
  RecordReader(WorkFile file, const AssemblerState& state);
  // Reads one whole record into `record`, reusing its storage; reading after the last
  // one is failure 62.
  void Read(FieldRecord& record);
  FieldRecord Read();
  bool AtEnd();

 private:
  void ReadValue(std::string& value);

  WorkFile file_;
  std::unique_ptr<TextReader> reader_;
  const std::vector<long>& statementLines_;
  std::size_t recordsRead_ = 0;
};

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
