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

}  // namespace

}  // namespace zentar::zendis
