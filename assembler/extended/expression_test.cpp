/*
 * Feeds short texts to Evaluate, with a small fixed table of names behind it, and compares the
 * value or the error that comes back. The table-driven tests stream each row's text into a
 * failure, so the broken row can be found. Error messages are compared whole, so a change of
 * wording in the evaluator must be made here too. Further tests cover the reported unknown name,
 * the limits on nesting and length, and which operands NeedsEvaluation picks out.
 */
#include "assembler/extended/expression.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zentar::assembler::extended {

namespace {

// count = 60 (hexadecimal, as a CONSTANT writes it), table = 120, a = 7.
std::optional<std::int64_t> Names(std::string_view name) {
  // "a" and "face" consist of hexadecimal digits yet must be found as names, because only a word
  // of exactly two, such as "ff", reads as a number. std::less<> lets find take the string_view
  // without building a string.
  static const std::map<std::string, std::int64_t, std::less<>> names = {
      {"count", 0x60}, {"table", 0x120}, {"a", 7}, {"face", 0x11}};
  const auto found = names.find(name);
  if (found == names.end()) return std::nullopt;
  return found->second;
}

struct Case {
  std::string_view text;
  std::int64_t value;
};

TEST(Expression, Values) {
  // Bare digits are hexadecimal, so "80>>3" is 128 / 8 = 16. "1|2^3&4" pins the precedence: 3&4 is
  // 0, 2^0 is 2, 1|2 is 3. "%1%%11" uses % as prefix and as operator: 1 modulo 3 is 1. "-#7/#2" is
  // -3 because division truncates toward zero.
  const Case cases[] = {
      {"3F", 0x3F},       {"3f", 0x3F},
      {"0003F", 0x3F},    {"ff", 0xFF},
      {"3", 3},           {"#60", 60},
      {"#0", 0},          {"%1010", 10},
      {"'A'", 0x41},      {"' '", 0x20},
      {"';'", 0x3B},      {"','", 0x2C},
      {"'\\n'", 0x0A},    {"'\\r'", 0x0D},
      {"'\\t'", 0x09},    {"'\\0'", 0},
      {"'\\\\'", 0x5C},   {"'\\''", 0x27},
      {"'\"'", 0x22},     {"'\\\"'", 0x22},
      {"count*3", 0x120}, {"count * 3", 0x120},
      {"table+1", 0x121}, {"a", 7},
      {"face", 0x11},     {"1+2*3", 7},
      {"(1+2)*3", 9},     {"#10-#3-#2", 5},
      {"#100/#7", 14},    {"#100%#7", 2},
      {"-#7/#2", -3},     {"1<<4", 0x10},
      {"80>>3", 0x10},    {"1+1<<2", 8},
      {"F0&3C", 0x30},    {"F0|0F", 0xFF},
      {"FF^0F", 0xF0},    {"~0&FF", 0xFF},
      {"~~5", 5},         {"-(-5)", 5},
      {"+5", 5},          {"1|2^3&4", 3},
      {"((((1))))", 1},   {"'a'-'A'", 0x20},
      {"%1%%11", 1},      {"7fffffffffffffff", 0x7fffffffffffffff},
  };
  for (const Case& c : cases) {
    const Evaluation result = Evaluate(c.text, Names);
    // Ends the test before an empty optional could be dereferenced below.
    ASSERT_TRUE(result.value) << c.text << ": " << result.error;
    EXPECT_EQ(*result.value, c.value) << c.text;
  }
}

struct ErrorCase {
  std::string_view text;
  std::string_view error;
};

TEST(Expression, Errors) {
  // "7fffffffffffffff+1" and "4000000000000000*2" both reach 2^63, one past the largest signed
  // value, and must be refused, not wrapped.
  const ErrorCase cases[] = {
      {"count/0", "division by zero in 'count/0'"},
      {"5%(a-7)", "division by zero in '5%(a-7)'"},
      {"later+1", "'later' is not a constant or label"},
      {"s0", "'s0' is not a constant or label"},
      {"4loop", "'4loop' is not a hexadecimal number"},
      {"#12a", "'#12a' is not a decimal number"},
      {"%102", "'%102' is not a binary number"},
      {"#", "'#' is not followed by decimal digits"},
      {"'AB'", "a character literal holds one character: 'AB'"},
      {"'A", "a character literal holds one character: 'A"},
      {"'", "the character literal ''' is not closed"},
      {"'\\q'", "unknown escape '\\q' (known: \\n \\r \\t \\0 \\\\ \\' \\\")"},
      {"(1+2", "a ')' is missing in '(1+2'"},
      {"1+", "a value is missing at the end of '1+'"},
      {"1 2", "unexpected '2' in '1 2'"},
      {"1<2", "unexpected '<' in '1<2'"},
      {"1<<#63", "shift by 63 in '1<<#63': the count must be 0 to 62"},
      {"1>>-1", "shift by -1 in '1>>-1': the count must be 0 to 62"},
      {"8000000000000000", "'8000000000000000' does not fit in 64 bits"},
      {"7fffffffffffffff+1", "'7fffffffffffffff+1' does not fit in 64 bits"},
      {"4000000000000000*2", "'4000000000000000*2' does not fit in 64 bits"},
      {"", "a value is missing at the end of ''"},
  };
  for (const ErrorCase& c : cases) {
    const Evaluation result = Evaluate(c.text, Names);
    EXPECT_FALSE(result.value) << c.text;
    EXPECT_EQ(result.error, c.error) << c.text;
  }
}

TEST(Expression, TheUnknownNameIsNamed) {
  EXPECT_EQ(Evaluate("1+later*2", Names).unknownName, "later");
  // The division fails before "later" matters, so no name may be blamed.
  EXPECT_EQ(Evaluate("1/0+later", Names).unknownName, "");
}

// Limits that keep a hostile source from exhausting the stack or the clock.
TEST(Expression, DeepBracketsAreRefusedAndLongChainsWork) {
  const std::string deepest =
      std::string(kMaxBracketDepth, '(') + "1" + std::string(kMaxBracketDepth, ')');
  EXPECT_EQ(Evaluate(deepest, Names).value, 1);
  // One pair more than the limit: 65 brackets.
  const std::string deeper = "(" + deepest + ")";
  EXPECT_EQ(Evaluate(deeper, Names).error, "brackets nested deeper than 64 in the expression");
  const std::string million(1'000'000, '(');
  EXPECT_FALSE(Evaluate(million, Names).value);

  std::string sum = "0";
  for (int i = 0; i < 200'000; ++i) sum += "+1";
  EXPECT_EQ(Evaluate(sum, Names).value, 200'000);
  // Two inversions cancel out and a million is even, so 5 remains.
  EXPECT_EQ(Evaluate(std::string(1'000'000, '~') + "5", Names).value, 5);
}

TEST(Expression, OnlyOperandsOfTheExtendedLanguageAreEvaluated) {
  // A lone name in brackets stays plain, even with spaces inside; an operator after the bracket,
  // as in "(s3)+1", makes it extended.
  for (std::string_view plain : {"3F", "s0", "count", "(s3)", "( sA )", "(port)", "loop", "035"})
    EXPECT_FALSE(NeedsEvaluation(plain)) << plain;
  for (std::string_view extended :
       {"'A'", "#10", "%101", "count+1", "(s3)+1", "(1)*2", "-1", "~0", "a<<1", "()"})
    EXPECT_TRUE(NeedsEvaluation(extended)) << extended;
}

}  // namespace

}  // namespace zentar::assembler::extended
