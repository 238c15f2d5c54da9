#include "zenls/text_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentar::zenls {
namespace {

TextChange Edit(long fromLine, long fromCharacter, long toLine, long toCharacter,
                std::string text) {
  return {Range{{fromLine, fromCharacter}, {toLine, toCharacter}}, std::move(text)};
}

TextChange Whole(std::string text) { return {std::nullopt, std::move(text)}; }

std::vector<std::string> LinesOf(std::string_view text, const LineIndex& lines) {
  std::vector<std::string> found;
  for (long line = 0; line < lines.LineCount(); ++line) found.emplace_back(lines.Line(text, line));
  return found;
}

struct ChangeCase {
  const char* name;
  std::string text;
  std::vector<TextChange> changes;
  std::string after;
  std::vector<std::string> lines;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class TextChangesTest : public testing::TestWithParam<ChangeCase> {};

// "é" is two bytes and one UTF-16 unit, "𝄞" (U+1D11E) four bytes and two units.
TEST_P(TextChangesTest, EditTheTextAndKeepItsLinesInStep) {
  ChangeCase c = GetParam();
  std::string text = c.text;
  LineIndex lines(text);
  // One at a time, so that the index is compared with a fresh one after each edit.
  for (TextChange& change : c.changes) {
    std::vector<TextChange> one{std::move(change)};
    ApplyChanges(text, lines, one);
    EXPECT_EQ(LinesOf(text, lines), LinesOf(text, LineIndex(text))) << testing::PrintToString(text);
  }
  EXPECT_EQ(text, c.after);
  EXPECT_EQ(LinesOf(text, lines), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TextChangesTest,
    testing::Values(
        ChangeCase{"typing_in_a_line",
                   "LOAD s0, 01\nJUMP start\n",
                   {Edit(1, 6, 1, 6, "x")},
                   "LOAD s0, 01\nJUMP sxtart\n",
                   {"LOAD s0, 01", "JUMP sxtart", ""}},
        ChangeCase{"removing_what_was_typed",
                   "JUMP sxtart\n",
                   {Edit(0, 6, 0, 7, "")},
                   "JUMP start\n",
                   {"JUMP start", ""}},
        ChangeCase{"a_range_across_a_line_feed",
                   "ab\ncd\nef\n",
                   {Edit(0, 1, 1, 1, "X")},
                   "aXd\nef\n",
                   {"aXd", "ef", ""}},
        ChangeCase{"a_range_across_cr_lf",
                   "ab\r\ncd\r\nef\r\n",
                   {Edit(0, 2, 2, 0, "")},
                   "abef\r\n",
                   {"abef", ""}},
        ChangeCase{"new_lines_inserted_into_cr_lf",
                   "ab\r\ncd\r\n",
                   {Edit(1, 1, 1, 1, "1\r\n2\r\n3")},
                   "ab\r\nc1\r\n2\r\n3d\r\n",
                   {"ab", "c1", "2", "3d", ""}},
        // A line feed typed after a lone CR makes one line end of the two.
        ChangeCase{
            "a_line_feed_after_a_lone_cr", "a\rb", {Edit(1, 0, 1, 0, "\n")}, "a\r\nb", {"a", "b"}},
        ChangeCase{"a_cr_typed_before_a_line_feed",
                   "a\nb",
                   {Edit(0, 1, 0, 1, "\r")},
                   "a\r\nb",
                   {"a", "b"}},
        ChangeCase{"a_line_removed_between_cr_and_lf",
                   "a\rX\nb",
                   {Edit(1, 0, 1, 1, "")},
                   "a\r\nb",
                   {"a", "b"}},
        ChangeCase{"beside_a_surrogate_pair",
                   "; x\xF0\x9D\x84\x9Ey\n",
                   {Edit(0, 3, 0, 5, "\xC3\xA9"), Edit(0, 5, 0, 5, "!")},
                   "; x\xC3\xA9y!\n",
                   {"; x\xC3\xA9y!", ""}},
        // Inside the pair is no place of the protocol's; it is taken as the character's start.
        ChangeCase{"inside_a_surrogate_pair",
                   "x\xF0\x9D\x84\x9Ey",
                   {Edit(0, 2, 0, 2, "Z")},
                   "xZ\xF0\x9D\x84\x9Ey",
                   {"xZ\xF0\x9D\x84\x9Ey"}},
        ChangeCase{"at_the_end",
                   "LOAD s0, 01",
                   {Edit(0, 11, 0, 11, "\nRETURN")},
                   "LOAD s0, 01\nRETURN",
                   {"LOAD s0, 01", "RETURN"}},
        // Past its line's end a position is the line's end; past the last line, the text's.
        ChangeCase{"a_character_past_the_line", "ab\ncd", {Edit(0, 5, 1, 1, "")}, "abd", {"abd"}},
        ChangeCase{"a_line_past_the_text", "ab\n", {Edit(9, 0, 12, 4, "x")}, "ab\nx", {"ab", "x"}},
        ChangeCase{"everything_removed", "a\r\nb\nc", {Edit(0, 0, 99, 0, "")}, "", {""}},
        ChangeCase{
            "the_first_line_end_removed", "a\nb\nc", {Edit(0, 1, 1, 0, "")}, "ab\nc", {"ab", "c"}},
        // Each change edits the text the one before left; a whole text starts afresh.
        ChangeCase{
            "several_changes_in_order",
            "abc",
            {Edit(0, 1, 0, 2, "X\nY"), Edit(1, 1, 1, 2, ""), Whole("new\n"), Edit(1, 0, 1, 0, "z")},
            "new\nz",
            {"new", "z"}}),
    [](const testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

TEST(TextChanges, TheLongestTextCountsInsertionsAndStartsAfreshAtAWholeText) {
  EXPECT_EQ(LongestAfter(10, {Edit(0, 0, 0, 5, "abc"), Edit(0, 0, 0, 0, "de")}), 15U);
  EXPECT_EQ(LongestAfter(10, {Edit(0, 0, 0, 0, "abc"), Whole("x"), Edit(0, 0, 0, 0, "yz")}), 3U);
}

}  // namespace
}  // namespace zentar::zenls
