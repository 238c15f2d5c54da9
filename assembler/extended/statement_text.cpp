/*
 * Cuts one line into label, instruction, two operands and comment, and writes such fields back as
 * one line. SplitStatement shortens the line after each cut, so a later search sees just what the
 * earlier cuts left, and a missing field stays empty. JoinStatement adds a separator only where a
 * field needs it. Neither keeps state between calls.
 */
#include "assembler/extended/statement_text.h"

#include "common/text.h"

namespace zentar::assembler::extended {

namespace {

// The first `wanted` outside quotes; a backslash inside quotes takes the next character.
std::size_t FindOutsideQuotes(std::string_view text, char wanted) {
  // Most lines hold no quote at all: one fast search then.
  if (text.find('\'') == std::string_view::npos && text.find('"') == std::string_view::npos)
    return text.find(wanted);
  char quote = '\0';
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (quote != '\0') {
      if (c == '\\') {
        // The skipped character cannot close the quote: in '\'' the second quote mark is passed
        // over and the third one closes. A backslash at the very end simply ends the loop.
        ++at;
      } else if (c == quote) {
        quote = '\0';
      }
    } else if (c == wanted) {
      return at;
    } else if (c == '\'' || c == '"') {
      quote = c;
    }
  }
  // An unclosed quote hides everything after it, so that case ends here too.
  return std::string_view::npos;
}

}  // namespace

StatementText SplitStatement(std::string_view line) {
  StatementText fields;
  // The comment goes first, so that a colon or comma inside it is not taken for a separator.
  if (const auto semicolon = FindOutsideQuotes(line, ';'); semicolon != std::string_view::npos) {
    fields.comment.assign(line.substr(semicolon));
    line = line.substr(0, semicolon);
  }
  // The first colon alone cuts: "a:b:LOAD" gives the label "a" and the instruction "b:LOAD".
  if (const auto colon = FindOutsideQuotes(line, ':'); colon != std::string_view::npos) {
    fields.label.assign(TrimSpacesView(line.substr(0, colon)));
    line = line.substr(colon + 1);
  }
  line = TrimSpacesView(line);
  const auto space = line.find(' ');
  fields.instruction.assign(line.substr(0, space));
  const std::string_view operands =
      space == std::string_view::npos ? std::string_view() : TrimSpacesView(line.substr(space + 1));
  // Later commas stay in the second operand: "ADD s0, s1, s2" gives "s0" and "s1, s2".
  if (const auto comma = FindOutsideQuotes(operands, ','); comma != std::string_view::npos) {
    fields.operand1.assign(TrimSpacesView(operands.substr(0, comma)));
    fields.operand2.assign(TrimSpacesView(operands.substr(comma + 1)));
  } else {
    fields.operand1.assign(operands);
  }
  return fields;
}

std::string JoinStatement(const StatementText& statement) {
  std::string line;
  // The 6 covers every separator: one colon, three single spaces and the two characters of ", ".
  line.reserve(statement.label.size() + statement.instruction.size() + statement.operand1.size() +
               statement.operand2.size() + statement.comment.size() + 6);
  if (!statement.label.empty()) line = statement.label + ":";
  if (!statement.instruction.empty()) {
    if (!line.empty()) line += ' ';
    line += statement.instruction;
    // An empty first operand still gets its comma when there is a second, as in "LOAD , s1";
    // otherwise "s1" would come back as the first operand.
    if (!statement.operand1.empty() || !statement.operand2.empty()) {
      line += ' ';
      line += statement.operand1;
      if (!statement.operand2.empty()) line += ", " + statement.operand2;
    }
  }
  if (!statement.comment.empty()) {
    if (!line.empty()) line += ' ';
    line += statement.comment;
  }
  return line;
}

}  // namespace zentar::assembler::extended
