#include "zendis/filter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zentar::zendis {

namespace {

TEST(FilterAnswer, GivesTheStatementOrAQuestionMark) {
  const struct {
    std::string line;
    std::string answer;
  } cases[] = {
      {"354A3", "JUMP NZ, 0A3"},
      {"354a3\r", "JUMP NZ, 0A3"},    // lower case, a CR LF line end
      {"  2A000 ", "RETURN"},         // blanks around
      {"0000354A3", "JUMP NZ, 0A3"},  // leading zeros
      {"0", "LOAD s0, 00"},           // as few digits as the value needs
      {"3FFFF", "INST 3FFFF"},        // a word without a statement is shown as INST
      {"40000", "?"},                 // more than 18 bits
      {"FFFFFFFFFFFF", "?"},          //
      {"xxxxx", "?"},                 // an undefined value on the bus
      {"3A5 7", "?"},                 //
      {"", "?"},                      //
      {"0x354A3", "?"},               //
      {" \t\r", "?"},                 // blanks only
      {"3A5\r7", "?"},                // a CR inside is no line end here
      {"00000000000000000000001", "LOAD s0, 01"},
      {"1000000000000000000000", "?"},  // too many bits, however many digits follow
  };
  for (const auto& [line, answer] : cases)
    EXPECT_EQ(FilterAnswer(line), answer) << testing::PrintToString(line);
}

TEST(RunFilter, AnswersEachLineOnALineOfItsOwn) {
  std::istringstream in("354A3\nbag\n38001");  // the last line without its end
  std::ostringstream out;
  RunFilter(in, out);
  EXPECT_EQ(out.str(), "JUMP NZ, 0A3\n?\nRETURNI ENABLE\n");
}

// A viewer that went away must not keep the filter reading (or the run end as a success).
TEST(RunFilter, StopsAtTheFirstAnswerThatCannotBeWritten) {
  std::istringstream in("354A3\n38001\n2A000\n");
  std::ostream lost(nullptr);
  EXPECT_FALSE(RunFilter(in, lost));
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "38001");
}

TEST(RunFilter, EndsWithoutAnAnswerAfterTheLastLineEnd) {
  std::istringstream in("354A3\n\n");
  std::ostringstream out;
  EXPECT_TRUE(RunFilter(in, out));
  EXPECT_EQ(out.str(), "JUMP NZ, 0A3\n?\n");
}

}  // namespace

}  // namespace zentar::zendis
