// Edits as an editor sends them once zenls offers incremental changes: ranges in UTF-16
// positions, applied in order, each notification checked again. The errors of each
// published set show where an edit landed: a name cut in two or joined shows in the
// message, a line break in the error's line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "zenls/lsp_session_test_support.h"

namespace zentar::zenls {
namespace {

using testing_client::json;
using testing_client::LspSession;

constexpr const char* kUri = "file:///work/prog.zas";

json Edit(long fromLine, long fromCharacter, long toLine, long toCharacter, const char* text) {
  return {{"range",
           {{"start", {{"line", fromLine}, {"character", fromCharacter}}},
            {"end", {{"line", toLine}, {"character", toCharacter}}}}},
          {"text", text}};
}

json Whole(const char* text) { return {{"text", text}}; }

// An error as published: its line, its first and end character, and the name its
// message quotes.
struct Error {
  long line;
  long start;
  long end;
  std::string quoted;
  bool operator==(const Error&) const = default;
};

void PrintTo(const Error& e, std::ostream* out) {
  *out << e.line << ':' << e.start << '-' << e.end << " " << e.quoted;
}

struct Step {
  json changes;
  // The errors of the set it brings; none for a notification that is refused whole,
  // which brings no set (the next step's errors show that nothing of it was applied).
  std::optional<std::vector<Error>> errors;
};

struct ChangesCase {
  const char* name;
  const char* text;
  std::vector<Step> steps;
};

void PrintTo(const ChangesCase& c, std::ostream* out) { *out << c.name; }

std::vector<Error> ErrorsOf(const json& published) {
  std::vector<Error> errors;
  for (const json& diagnostic : published.at("diagnostics")) {
    if (diagnostic.at("severity") != 1) continue;
    const json& range = diagnostic.at("range");
    const std::string message = diagnostic.at("message");
    const std::size_t open = message.find('\'');
    const std::size_t close = message.find('\'', open + 1);
    errors.push_back(
        {range["start"]["line"], range["start"]["character"], range["end"]["character"],
         open == std::string::npos ? message : message.substr(open, close - open + 1)});
  }
  return errors;
}

class ZenlsChanges : public testing::TestWithParam<ChangesCase> {};

TEST_P(ZenlsChanges, EachEditLandsWhereItsRangeSays) {
  test_support::TempDir dir;
  LspSession session(dir.path());
  session.Initialize();
  session.Open(kUri, GetParam().text);
  ASSERT_FALSE(session.Diagnostics(kUri).is_null());
  long version = 1;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(step.changes.dump());
    session.Notify("textDocument/didChange",
                   {{"textDocument", {{"uri", kUri}, {"version", ++version}}},
                    {"contentChanges", step.changes}});
    if (!step.errors) continue;
    const json published = session.Diagnostics(kUri);
    ASSERT_FALSE(published.is_null());
    EXPECT_EQ(published.at("version"), version);
    EXPECT_EQ(ErrorsOf(published), *step.errors) << published;
  }
  EXPECT_TRUE(session.Request("shutdown").contains("result"));
  session.Notify("exit", nullptr);
  EXPECT_EQ(session.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ZenlsChanges,
    testing::Values(
        ChangesCase{"typing_a_character_then_removing_it",
                    "start: LOAD s0, 01\nJUMP start\n",
                    {{json::array({Edit(1, 6, 1, 6, "x")}), {{{1, 5, 11, "'sxtart'"}}}},
                     {json::array({Edit(1, 6, 1, 7, "")}), {{}}}}},
        ChangesCase{"ranges_across_cr_lf_line_ends",
                    "start: LOAD s0, 01\r\nJUMP start\r\n",
                    {{json::array({Edit(0, 18, 1, 0, "\r\nCALL nowhere\r\n")}),
                      {{{1, 5, 12, "'nowhere'"}}}},
                     // " nowhere\r\nJUMP" goes: CALL start is left.
                     {json::array({Edit(1, 4, 2, 4, "")}), {{}}}}},
        ChangesCase{
            "ranges_across_lf_line_ends",
            "start: LOAD s0, 01\nJUMP start\nCALL start\n",
            {{json::array({Edit(0, 12, 2, 7, "s0, 01\nCALL wh")}), {{{1, 5, 10, "'whart'"}}}}}},
        // "𝄞" is two UTF-16 units: character 4 is just after it, before "abc".
        ChangesCase{"beside_a_surrogate_pair",
                    "; \xF0\x9D\x84\x9E"
                    "abc\nLOAD s0, 01\n",
                    {{json::array({Edit(0, 4, 0, 4, "\nCALL x")}), {{{1, 5, 9, "'xabc'"}}}}}},
        ChangesCase{
            "at_the_end_of_a_text_without_a_last_line_end",
            "LOAD s0, 01",
            {{json::array({Edit(0, 11, 0, 11, "\nCALL nowhere")}), {{{1, 5, 12, "'nowhere'"}}}}}},
        // Past its line a character is the line's end; past the last line, the text's.
        ChangesCase{
            "outside_the_document_taken_as_its_end",
            "LOAD s0, 01\n",
            {{json::array({Edit(0, 40, 0, 99, " ; x\nCALL nowhere")}), {{{1, 5, 12, "'nowhere'"}}}},
             {json::array({Edit(7, 0, 9, 3, "CALL again")}),
              {{{1, 5, 12, "'nowhere'"}, {2, 5, 10, "'again'"}}}}}},
        ChangesCase{
            "several_changes_in_one_notification",
            "start: LOAD s0, 01\nJUMP start\n",
            {{json::array({Edit(1, 5, 1, 10, "nowhere"), Edit(0, 0, 0, 0, "CALL zz\n"),
                           Edit(2, 0, 2, 4, "CALL")}),
              {{{0, 5, 7, "'zz'"}, {2, 5, 12, "'nowhere'"}}}},
             {json::array({Whole("JUMP x\n"), Edit(0, 6, 0, 6, "y")}), {{{0, 5, 7, "'xy'"}}}}}},
        ChangesCase{
            "a_refused_change_refuses_its_whole_notification",
            "start: LOAD s0, 01\nJUMP start\n",
            {{json::array({Edit(1, 5, 1, 10, "nowhere"), Edit(0, -1, 0, 0, "x")}), std::nullopt},
             {json::array({Edit(1, 5, 1, 10, "nowhere"), Edit(1, 5, 1, 4, "x")}), std::nullopt},
             {json::array({Edit(1, 5, 1, 10, "nowhere"), {{"range", 7}, {"text", ""}}}),
              std::nullopt},
             {json::array({Edit(1, 5, 1, 10, "nowhere"),
                           {{"range",
                             {{"start", {{"line", 3.5e78}, {"character", 0}}},
                              {"end", {{"line", 3.5e78}, {"character", 0}}}}},
                            {"text", ""}}}),
              std::nullopt},
             {json::array({Edit(1, 0, 1, 0, "CALL zz\n")}), {{{1, 5, 7, "'zz'"}}}}}}),
    [](const testing::TestParamInfo<ChangesCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zentar::zenls
