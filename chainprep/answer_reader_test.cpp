#include "chainprep/answer_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zentar::chainprep {

namespace {

// Answers as text: the number, "bad" for a token that is no whole number, "end".
std::vector<std::string> ReadAll(const std::string& typed) {
  std::istringstream keyboard(typed);
  std::vector<std::string> answers;
  for (;;) {
    const Answer answer = ReadAnswer(keyboard);
    if (answer.kind == AnswerKind::kInputEnded) break;
    answers.push_back(answer.kind == AnswerKind::kWholeNumber ? std::to_string(answer.value)
                                                              : "bad");
  }
  return answers;
}

struct ReaderCase {
  const char* typed;
  std::vector<std::string> answers;
};

TEST(AnswerReaderTest, TokensAndWholeNumbers) {
  const ReaderCase cases[] = {
      {"", {}},
      {" \r\n\t\v\f", {}},
      {"3\n", {"3"}},
      {"3", {"3"}},
      {"  1 2\t3\r\n4\n\n5", {"1", "2", "3", "4", "5"}},
      {"+7 -3 -0 0005", {"7", "-3", "0", "5"}},
      {"2147483647 -2147483648", {"2147483647", "-2147483648"}},
      {"2147483648 -2147483649 99999999999999999999999", {"bad", "bad", "bad"}},
      {"00000000000000000000042", {"42"}},
      {"3abc 1.5 1,5 - + +-1 abc 0x10", {"bad", "bad", "bad", "bad", "bad", "bad", "bad", "bad"}},
      {"x 6", {"bad", "6"}},
  };
  for (const ReaderCase& c : cases) EXPECT_EQ(ReadAll(c.typed), c.answers) << '"' << c.typed << '"';
}

// The reader must not take more than the token and its ending blank: the next prompt's
// answer is still to come when it returns.
TEST(AnswerReaderTest, StopsRightAfterTheAnswer) {
  std::istringstream keyboard("12\nrest");
  EXPECT_EQ(ReadAnswer(keyboard).value, 12);
  EXPECT_EQ(keyboard.get(), 'r');
}

}  // namespace

}  // namespace zentar::chainprep
