// A line of the extended language cut into its fields, and a statement written back as
// a plain line.
#pragma once

#include <string>
#include <string_view>

namespace zentar::assembler::extended {

struct StatementText {
  std::string label;  // without its colon
  std::string instruction;
  std::string operand1;
  std::string operand2;
  std::string comment;  // with its ";"
};

// The cuts of the plain line splitting, in its order (comment, label, instruction,
// operands), except that a ";", ":" or "," inside single or double quotes does not count:
// ';' is a character, not the start of a comment.
StatementText SplitStatement(std::string_view line);

// The statement as one line that the plain line splitting cuts into the same fields.
std::string JoinStatement(const StatementText& statement);

}  // namespace zentar::assembler::extended
