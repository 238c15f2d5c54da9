#include "memloc/selection.h"

#include <string>

#include "common/console.h"
#include "common/text.h"

namespace zentar::memloc {

namespace {

void PrintQuestion(std::size_t count) {
  PrintLine();
  PrintLine("Please enter the number of the BRAM associated with the Nimblet");
  PrintLine("program memory to be updated (range 1 to" + NumberItem(static_cast<long long>(count)) +
            ").");
  PrintLine();
  PrintLine("If you can not see the complete list above, then please look in the");
  PrintLine("file called 'ram_list.txt' which has just been created.");
  PrintLine();
}

// An answer line longer than this cannot be a selection, so no more of it is kept.
constexpr std::size_t kLongestAnswer = 1024;
constexpr std::size_t kEchoChunk = 4096;

struct TypedLine {
  std::string text;  // the line without its line end; cut short when too long
  bool tooLong = false;
};

// Reads the typed line to its end (LF; a CR just before it is dropped); none when the input
// has ended. Memory stays bounded however long the line is: `echo` repeats it piece by
// piece as it comes, and only its start is kept.
std::optional<TypedLine> ReadAnswerLine(std::istream& input, bool echo) {
  std::streambuf& keys = *input.rdbuf();
  TypedLine line;
  std::size_t length = 0;
  std::string echoed;
  const auto take = [&](char c) {
    if (++length <= kLongestAnswer) line.text += c;
    if (!echo) return;
    echoed += c;
    if (echoed.size() < kEchoChunk) return;
    PrintText(echoed);
    echoed.clear();
  };
  bool anyCharacter = false;
  bool heldCr = false;  // a CR is part of the line only when no LF follows it
  for (;;) {
    const int c = keys.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      input.setstate(std::ios::eofbit);
      break;
    }
    anyCharacter = true;
    if (c == '\n') break;
    if (heldCr) take('\r');
    heldCr = c == '\r';
    if (!heldCr) take(static_cast<char>(c));
  }
  if (!anyCharacter) return std::nullopt;
  if (echo) PrintLine(echoed);
  line.tooLong = length > kLongestAnswer;
  return line;
}

}  // namespace

Answer ClassifyAnswer(const std::string& typed, std::size_t count) {
  const std::string text = TrimSpaces(typed);
  std::size_t start = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    start = 1;
  }
  if (start == text.size() || text.find_first_not_of("0123456789", start) != text.npos) return {};

  Answer answer;
  answer.isNumber = true;
  const auto firstDigit = text.find_first_not_of('0', start);
  if (negative || firstDigit == text.npos) return answer;  // zero or below
  const std::string digits = text.substr(firstDigit);
  // More digits than the count has is always too large (and would not fit a number).
  if (digits.size() > std::to_string(count).size()) return answer;
  const std::size_t value = std::stoul(digits);
  if (value <= count) answer.selection = value;
  return answer;
}

std::optional<std::size_t> AskSelection(std::size_t count, std::istream& input, bool echo) {
  PrintQuestion(count);
  for (;;) {
    PrintText("? ");
    FlushConsole();
    const std::optional<TypedLine> typed = ReadAnswerLine(input, echo);
    if (!typed) {
      PrintLine();  // ends the prompt's line
      return std::nullopt;
    }
    const Answer answer = typed->tooLong ? Answer{} : ClassifyAnswer(typed->text, count);
    if (answer.selection != 0) return answer.selection;
    if (answer.isNumber) {
      PrintQuestion(count);
    } else {
      PrintLine("Redo from start");
    }
  }
}

}  // namespace zentar::memloc
