#include "memloc/selection.h"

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

// The typed line without its line end; none when the input has ended.
std::optional<std::string> ReadAnswerLine(std::istream& input) {
  std::string line;
  if (!std::getline(input, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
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
    const std::optional<std::string> typed = ReadAnswerLine(input);
    if (!typed) {
      PrintLine();  // ends the prompt's line
      return std::nullopt;
    }
    if (echo) PrintLine(*typed);
    const Answer answer = ClassifyAnswer(*typed, count);
    if (answer.selection != 0) return answer.selection;
    if (answer.isNumber) {
      PrintQuestion(count);
    } else {
      PrintLine("Redo from start");
    }
  }
}

}  // namespace zentar::memloc
