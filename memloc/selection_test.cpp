/*
 * Checks the block RAM question at two levels. A table of typed texts goes straight to
 * ClassifyAnswer, which needs no console. The other tests script whole dialogues as one string,
 * run AskSelection on it through Ask, and compare both the returned selection and the captured
 * console text, where counted phrases show which way each answer was turned down.
 */
#include "memloc/selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "tests/support/test_support.h"

namespace zentar::memloc {

namespace {

TEST(ClassifyAnswer, WholeNumbersOnlyAndOnlyInRange) {
  const struct {
    std::string typed;
    bool isNumber;
    std::size_t selection;
  } cases[] = {
      {"2", true, 2},
      {"  3  ", true, 3},
      {"+1", true, 1},
      {"0003", true, 3},
      {"0", true, 0},
      {"4", true, 0},
      {"-1", true, 0},
      {"-0", true, 0},
      {"99999999999999999999999999", true, 0},  // far too large, but still a number
      {"00000000000000000000000002", true, 2},
      {"", false, 0},
      {"   ", false, 0},
      {"two", false, 0},
      {"2x", false, 0},
      {"2.0", false, 0},
      {"1 2", false, 0},
      {"+", false, 0},
      {"- 1", false, 0},
      {"\t2", false, 0},  // only blanks are trimmed
  };
  for (const auto& [typed, isNumber, selection] : cases) {
    const Answer answer = ClassifyAnswer(typed, 3);
    EXPECT_EQ(answer.isNumber, isNumber) << '"' << typed << '"';
    EXPECT_EQ(answer.selection, selection) << '"' << typed << '"';
  }
  // Both numbers have as many digits as the count, so the digit-length check lets them through and
  // only the comparison by value tells 1000 from 1001.
  EXPECT_EQ(ClassifyAnswer("1000", 1000).selection, 1000u);
  EXPECT_EQ(ClassifyAnswer("1001", 1000).selection, 0u);
}

struct Asked {
  std::optional<std::size_t> selection;
  std::string output;
};

// The selection is assigned inside the captured call, so the answer and the text printed while
// asking come from the same run.
Asked Ask(std::size_t count, const std::string& typed, bool echo) {
  std::istringstream input(typed);
  std::optional<std::size_t> selection;
  const std::string output =
      test_support::CaptureConsole([&] { selection = AskSelection(count, input, echo); });
  return {selection, output};
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(AskSelection, AsksAgainUntilInRange) {
  const Asked asked = Ask(3, "0\n4\n-1\nword\n\n2\n", false);
  EXPECT_EQ(asked.selection, 2u);
  // The block for the first question and one per number out of range.
  EXPECT_EQ(Occurrences(asked.output, "(range 1 to 3 )."), 4u);
  // "word" and the empty line are not numbers, so they get this message instead of the question
  // block.
  EXPECT_EQ(Occurrences(asked.output, "Redo from start\r\n"), 2u);
  // One prompt for each of the six typed lines, the accepted 2 included.
  EXPECT_EQ(Occurrences(asked.output, "? "), 6u);
}

TEST(AskSelection, EchoesTypedLinesThatTheScreenDoesNotShow) {
  const Asked asked = Ask(3, "x\r\n3\r\n", true);
  EXPECT_EQ(asked.selection, 3u);
  // The typed CR is dropped with its LF, so the echo shows a single line end after "x".
  EXPECT_NE(asked.output.find("? x\r\nRedo from start\r\n? 3\r\n"), std::string::npos);
}

TEST(AskSelection, EndOfInputGivesNoAnswer) {
  // The input ends at the first prompt, or at the third after two rejected answers.
  for (const std::string& typed : {std::string(), std::string("0\nword\n")}) {
    const Asked asked = Ask(3, typed, false);
    EXPECT_FALSE(asked.selection) << typed;
    EXPECT_TRUE(asked.output.ends_with("? \r\n")) << typed;
  }
  // A last answer without its line end still counts.
  EXPECT_EQ(Ask(3, "1", false).selection, 1u);
}

}  // namespace

}  // namespace zentar::memloc
