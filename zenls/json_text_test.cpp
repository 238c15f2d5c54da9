/*
 * Holds the hand-written JSON output against the library's own dump of the same value. No expected
 * text is spelled out, so the rows are only inputs, chosen to reach the plain, escaping and
 * invalid UTF-8 paths. Strings and ranges are compared separately.
 */
#include "zenls/json_text.h"

#include <gtest/gtest.h>

namespace zentar::zenls {
namespace {

struct EscapeCase {
  const char* name;
  std::string text;
};

// Keeps failure output readable for inputs that hold control characters or invalid UTF-8.
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class JsonStringTest : public testing::TestWithParam<EscapeCase> {};

// The text written directly must be the library's own, byte for byte: a client sees one
// server, whichever way a message was written.
TEST_P(JsonStringTest, WritesWhatTheLibraryDumps) {
  const std::string& text = GetParam().text;
  std::string written;
  AppendJsonString(written, text);
  EXPECT_EQ(written, JsonText(json(text)));
}

// Some literals are built in pieces for a reason. The zero byte is added by count, as a C string
// would end at it, and "b" stands apart from \x7f because it would be read as another hex digit.
// The names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Escapes, JsonStringTest,
    testing::Values(
        EscapeCase{"empty", ""}, EscapeCase{"plain", "unused label 'loop'"},
        EscapeCase{"quotes", R"(expected "," after "s0")"},
        EscapeCase{"backslash", R"(C:\src\main.zas and \\ twice)"},
        EscapeCase{"named_controls", "\b\f\n\r\t"},
        EscapeCase{"other_controls", std::string("\x01\x1f\x0b", 3) + std::string(1, '\0')},
        EscapeCase{"delete_is_kept",
                   "a\x7f"
                   "b"},
        EscapeCase{"slash_is_kept", "a/b"},
        EscapeCase{"escapes_between_plain_runs", "ab\"cd\tef\\"},
        EscapeCase{"two_byte", "caf\xc3\xa9"}, EscapeCase{"three_byte", "\xe2\x82\xac 5"},
        EscapeCase{"four_byte", "note \xf0\x9f\x8e\xb5"},
        EscapeCase{"stray_continuation", "a\x80z"}, EscapeCase{"cut_sequence", "end \xe2\x82"},
        EscapeCase{"overlong", "\xc0\xaf"}, EscapeCase{"surrogate", "\xed\xa0\x80"},
        EscapeCase{"past_the_last_code_point", "\xf4\x90\x80\x80"},
        EscapeCase{"invalid_among_escapes", "\"\xff\\\n"}),
    [](const testing::TestParamInfo<EscapeCase>& param) { return std::string(param.param.name); });

// The numbers differ within each range, so a swapped line and character, or start and end, would
// show in the text.
TEST(JsonRangeTest, WritesWhatTheLibraryDumps) {
  for (const Range& range : {Range{{3, 17}, {4, 0}}, Range{{123456, 7}, {123457, 98765}}}) {
    std::string written;
    AppendJsonRange(written, range);
    EXPECT_EQ(written, JsonText(ToJson(range)));
  }
}

}  // namespace
}  // namespace zentar::zenls
