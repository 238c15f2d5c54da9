// What an editor gets from zenls about a source: diagnostics, hover, the names, completion
// and formatting, each checked against what the language's rules say by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "zenls/formatting_sample.h"
#include "zenls/lsp_session_test_support.h"

namespace zentar::zenls {
namespace {

using testing_client::json;
using testing_client::LspSession;

// The tests open their texts under this one URI and send the text in the opening itself, so it
// need not name a file on disk.
constexpr const char* kUri = "file:///work/prog.zas";

// Lines 8 and 9 hold a mistake each: a label that is nowhere defined and a value that
// is no hexadecimal number.
constexpr const char* kProgram =
    "; d\xC3\xA9mo \xF0\x9D\x84\x9E program\n"  // 0
    "CONSTANT max, 3F\n"                        // 1
    "NAMEREG s0, count\n"                       // 2
    "start: LOAD count, 00\n"                   // 3: 000 00000
    "loop: ADD count, 01 ; step \xC3\xA9\n"     // 4: 001 18001
    "COMPARE count, max\n"                      // 5: 002 1403F
    "JUMP NZ, loop\n"                           // 6: 003 35401
    "CALL nowhere\n"                            // 7
    "LOAD s1, 1G\n"                             // 8
    "jump start\n";                             // 9: 006 34000

// Params for a question about one place in kUri. Both numbers count from zero and the character
// counts UTF-16 units: At(8, 9) is the 1 of "1G" in "LOAD s1, 1G".
json At(long line, long character) {
  return {{"textDocument", {{"uri", kUri}}},
          {"position", {{"line", line}, {"character", character}}}};
}

// The labels come back as a set, so neither the order of the items nor a repeated label matters to
// a test. An answer without a result makes at() throw, which fails the test instead of passing for
// an empty list.
std::set<std::string> Labels(const json& completion) {
  std::set<std::string> labels;
  for (const json& item : completion.at("result").at("items")) labels.insert(item.at("label"));
  return labels;
}

// Gives each test a server of its own with kProgram open and already checked. SetUp takes the
// first published set out of the session, so a test that changes the text gets the next set from
// its own call of Diagnostics.
class ZenlsFeatures : public testing::Test {
 protected:
  void SetUp() override {
    session_.Initialize();
    session_.Open(kUri, kProgram);
    diagnostics_ = session_.Diagnostics(kUri);
    // A fatal failure here makes gtest skip the test's body, but TearDown still runs and ends the
    // server.
    ASSERT_FALSE(diagnostics_.is_null());
  }
  // The status is 0 only if shutdown was asked for before the end, so this order matters; it also
  // shows after each test that the server was still alive.
  void TearDown() override {
    session_.Request("shutdown");
    session_.Notify("exit", nullptr);
    EXPECT_EQ(session_.Finish(), 0);
  }
  // A null result, which is the answer where there is nothing to show, becomes an empty string
  // that a test can compare directly.
  std::string HoverText(long line, long character) {
    const json answer = session_.Request("textDocument/hover", At(line, character));
    if (answer.at("result").is_null()) return {};
    return answer["result"]["contents"]["value"];
  }

  // Must stand before session_, which is built from its path; members are also destroyed in
  // reverse, so the directory outlives the session.
  test_support::TempDir dir_;
  LspSession session_{dir_.path()};
  json diagnostics_;
};

TEST_F(ZenlsFeatures, DiagnosticsStandOnTheOffendingText) {
  std::vector<std::pair<long, long>> errors;
  for (const json& diagnostic : diagnostics_.at("diagnostics")) {
    // Severity 1 is an error in the protocol; milder findings may be published as well and do not
    // count here.
    if (diagnostic.at("severity") != 1) continue;
    const json& range = diagnostic.at("range");
    errors.emplace_back(range["start"]["line"], range["start"]["character"]);
    EXPECT_EQ(range["end"]["line"], range["start"]["line"]);
    EXPECT_GT(range["end"]["character"], range["start"]["character"]) << diagnostic;
    EXPECT_FALSE(diagnostic.at("message").get<std::string>().empty());
  }
  const std::vector<std::pair<long, long>> expected = {{7, 5}, {8, 9}};
  EXPECT_EQ(errors, expected) << diagnostics_;
  EXPECT_EQ(diagnostics_.at("version"), 1);
}

TEST_F(ZenlsFeatures, AChangeIsCheckedAgainAndAClosedDocumentLosesItsDiagnostics) {
  session_.Notify("textDocument/didChange",
                  {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                   {"contentChanges", {{{"text", "start: LOAD s0, 01\nJUMP start\n"}}}}});
  // A notification has no answer of its own, so the set published for version 2 is the sign that
  // the new text has been checked.
  const json changed = session_.Diagnostics(kUri);
  EXPECT_EQ(changed.at("version"), 2);
  EXPECT_TRUE(changed.at("diagnostics").empty()) << changed;
  session_.Notify("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}});
  // Closing must bring one more set, an empty one, or the editor would go on showing the old
  // marks.
  EXPECT_TRUE(session_.Diagnostics(kUri).at("diagnostics").empty());
}

TEST_F(ZenlsFeatures, HoverShowsWordsAndValues) {
  struct Case {
    long line;
    long character;
    std::vector<std::string> shows;
  };
  const Case cases[] = {
      {3, 8, {"=> 000 00000", "LOAD takes"}},
      {4, 6, {"=> 001 18001"}},
      {5, 0, {"=> 002 1403F"}},
      {6, 2, {"=> 003 35401"}},
      {9, 3, {"=> 006 34000"}},
      {6, 10, {"loop", "001"}},            // a label where it is used
      {3, 2, {"start", "000"}},            // and where it is defined
      {5, 16, {"max", "3F"}},              // a constant
      {4, 12, {"count", "s0", "line 3"}},  // a register's new name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.character));
    const std::string text = HoverText(c.line, c.character);
    // Only these parts are looked for, so the rest of the hover text can be reworded without
    // touching the test.
    for (const std::string& part : c.shows) EXPECT_NE(text.find(part), std::string::npos) << text;
  }
  EXPECT_EQ(HoverText(0, 3), "");  // a comment
}

TEST_F(ZenlsFeatures, DefinitionAndReferencesOfALabel) {
  const json definition = session_.Request("textDocument/definition", At(9, 7)).at("result");
  EXPECT_EQ(definition.at("uri"), kUri);
  // The end is exclusive: 0 to 5 covers "start" and leaves out the colon at 5.
  EXPECT_EQ(definition.at("range"),
            json::parse(R"({"start":{"line":3,"character":0},"end":{"line":3,"character":5}})"));
  json params = At(6, 11);
  params["context"] = {{"includeDeclaration", true}};
  const json references = session_.Request("textDocument/references", params).at("result");
  std::vector<long> lines;
  for (const json& location : references) lines.push_back(location["range"]["start"]["line"]);
  EXPECT_EQ(lines, (std::vector<long>{4, 6}));
}

// Applies the edits of a rename to the program, each line by its own ranges.
std::string Applied(std::string text, const json& edits) {
  std::vector<std::string> lines;
  // Each line is cut at its line feed, so the text has to end with one, as kProgram does; the
  // feeds are put back at the end.
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
  }
  std::vector<json> sorted(edits.begin(), edits.end());
  // Edits on the right of a line go first, because a new name of another length shifts all that
  // follows it but nothing before it. Lines do not affect each other, so their order is left open.
  std::sort(sorted.begin(), sorted.end(), [](const json& a, const json& b) {
    return a["range"]["start"]["character"] > b["range"]["start"]["character"];
  });
  for (const json& edit : sorted) {
    const long line = edit["range"]["start"]["line"];
    EXPECT_EQ(edit["range"]["end"]["line"], line);
    const long from = edit["range"]["start"]["character"];
    const long to = edit["range"]["end"]["character"];
    lines.at(static_cast<std::size_t>(line))
        .replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from),
                 edit["newText"].get<std::string>());
  }
  text.clear();
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST_F(ZenlsFeatures, RenameChangesEveryUseOrSaysWhyNot) {
  json params = At(4, 1);
  params["newName"] = "again";
  // Kept as a value: the answer it is taken from is a temporary that is gone after this statement.
  const json edits =
      session_.Request("textDocument/rename", params).at("result").at("changes").at(kUri);
  std::string expected = kProgram;
  // The longer search text pins the place, and only its first four characters, the name itself,
  // are replaced.
  expected.replace(expected.find("loop: ADD"), 4, "again");
  expected.replace(expected.find("NZ, loop"), 8, "NZ, again");
  EXPECT_EQ(Applied(kProgram, edits), expected);

  params = At(2, 13);  // count, the register's new name, inside an operand
  params["newName"] = "total";
  const json registerEdits =
      session_.Request("textDocument/rename", params).at("result").at("changes").at(kUri);
  EXPECT_EQ(registerEdits.size(), 4U);  // NAMEREG, LOAD, ADD, COMPARE

  struct Refused {
    const char* name;
    const char* because;
  };
  const Refused refused[] = {
      {"s1", "register"}, {"3F", "hexadecimal"}, {"a b", "space"},
      {"max", "already"}, {"", "empty"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.name);
    params = At(6, 11);
    params["newName"] = r.name;
    const json answer = session_.Request("textDocument/rename", params);
    // Reading a missing key of a const json with [] is undefined, so the error must be known to be
    // there before its message is read.
    ASSERT_TRUE(answer.contains("error")) << answer;
    EXPECT_NE(answer["error"]["message"].get<std::string>().find(r.because), std::string::npos)
        << answer;
  }
}

TEST_F(ZenlsFeatures, DocumentSymbolsAreTheNamesTheSourceDefines) {
  // The answer is kept: a loop over a part of a temporary would outlive it.
  const json answer =
      session_.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}});
  std::vector<std::string> names;
  for (const json& symbol : answer.at("result")) names.push_back(symbol.at("name"));
  EXPECT_EQ(names, (std::vector<std::string>{"max", "count", "start", "loop"}));
}

TEST_F(ZenlsFeatures, CompletionOffersTheNamesThatFitThePlace) {
  // The cursor stands right behind "JUMP NZ, ". With the condition already given only a label can
  // follow, so the set must match exactly: no conditions and no constant.
  const std::set<std::string> afterJumpCondition =
      Labels(session_.Request("textDocument/completion", At(6, 9)));
  EXPECT_EQ(afterJumpCondition, (std::set<std::string>{"start", "loop"}));
  // Behind "CALL " either a condition or a label may come, so both kinds are expected.
  const std::set<std::string> afterCall =
      Labels(session_.Request("textDocument/completion", At(7, 5)));
  for (const char* offered : {"start", "loop", "Z", "NZ", "C", "NC"})
    EXPECT_TRUE(afterCall.contains(offered)) << offered;
  // s0 is called count since the NAMEREG of line 3; the second operand may be a constant.
  const std::set<std::string> second =
      Labels(session_.Request("textDocument/completion", At(8, 9)));
  EXPECT_TRUE(second.contains("count"));
  EXPECT_FALSE(second.contains("s0"));
  EXPECT_TRUE(second.contains("s1"));
  EXPECT_TRUE(second.contains("max"));
  EXPECT_FALSE(second.contains("start"));
}

// Formatting gives zentar's reformatted file in the document's line ends: the example
// of the reformatted source, laid out by hand from its rules.
TEST(ZenlsFormatting, GivesTheReformattedFileInTheDocumentsLineEnds) {
  const std::string source = testing_client::kLooselyWrittenProgram;
  // The longest label, "start: ", takes 7 columns, so instructions begin at column 7 and "loop:"
  // is moved right to end where "start:" does. The longest instruction, "COMPARE count, max", has
  // 18 characters, so comments behind code stand at 7 + 18 + 1 = 26. A comment alone on its line
  // begins where the instructions do.
  const std::string formatted =
      "       CONSTANT max, 3F   ;limit\n"
      "       NAMEREG s0, count\n"
      "start: LOAD count, 00\n"
      " loop: ADD count, 01      ; step\n"
      "       COMPARE count, max\n"
      "       JUMP NZ, loop\n"
      "       ; end\n"
      "       JUMP start\n";
  // The step by end.size() goes past the line end just put in. With "\r\n" a smaller step would
  // find the same "\n" again and the loop would not finish.
  auto withEnds = [](std::string text, const std::string& end) {
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += end.size())
      text.replace(at, 1, end);
    return text;
  };

  // zentar writes the same file beside the source.
  test_support::TempDir dir;
  test_support::WriteFile(dir / "prog.zas", source);
  test_support::Run(test_support::ProgramPath("zentar"), {"prog"}, dir.path());
  // The file has CR LF ends whatever the source uses, whereas the server, below, has to keep to
  // the ends of the open document.
  EXPECT_EQ(test_support::ReadFile(dir / "prog.fmt"), withEnds(formatted, "\r\n"));

  LspSession session(dir.path());
  session.Initialize();
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    session.Open(kUri, withEnds(source, end));
    // Waits for this text's check and takes its set, so that the following round does not pick up
    // a set left over from this one.
    session.Diagnostics(kUri);
    const json edits = session
                           .Request("textDocument/formatting",
                                    {{"textDocument", {{"uri", kUri}}},
                                     {"options", {{"tabSize", 8}, {"insertSpaces", true}}}})
                           .at("result");
    // One edit replaces the document as a whole, so its range must reach from the first character
    // to the very end.
    ASSERT_EQ(edits.size(), 1U) << edits;
    EXPECT_EQ(edits[0]["newText"], withEnds(formatted, end));
    EXPECT_EQ(edits[0]["range"]["start"], json::parse(R"({"line":0,"character":0})"));
    EXPECT_EQ(edits[0]["range"]["end"], json::parse(R"({"line":8,"character":0})"));
  }
  // A source with a mistake is not formatted; a comment above U+FFFF on the last line
  // ends the range where the protocol counts it.
  session.Open(kUri, "JUMP nowhere\n");
  session.Diagnostics(kUri);
  // The refusal is an empty list of edits and not an error: the editor simply leaves the text as
  // it is.
  EXPECT_TRUE(session.Request("textDocument/formatting", {{"textDocument", {{"uri", kUri}}}})
                  .at("result")
                  .empty());
  session.Open(kUri, "LOAD s0,01 ; \xF0\x9D\x84\x9E\xC3\xA9");
  session.Diagnostics(kUri);
  const json edits =
      session.Request("textDocument/formatting", {{"textDocument", {{"uri", kUri}}}}).at("result");
  ASSERT_EQ(edits.size(), 1U);
  // "LOAD s0,01 ; " has 13 characters, the clef counts as two units and é as one: 13 + 2 + 1 = 16.
  // In bytes it would be 13 + 4 + 2 = 19.
  EXPECT_EQ(edits[0]["range"]["end"], json::parse(R"({"line":0,"character":16})"));
  // The formatted text ends with a line feed even though the document had none. With no label in
  // the source the instruction starts at column 2.
  EXPECT_EQ(edits[0]["newText"], "  LOAD s0, 01 ; \xF0\x9D\x84\x9E\xC3\xA9\n");
  session.Request("shutdown");
  session.Notify("exit", nullptr);
  EXPECT_EQ(session.Finish(), 0);
}

// What completion knows from the instruction-set table alone, without the analysis.
TEST(ZenlsCompletion, MnemonicsConditionsAndKeywordsByTheirPlaceInTheLine) {
  test_support::TempDir dir;
  LspSession session(dir.path());
  session.Initialize();
  struct Case {
    std::string line;  // the cursor stands at its end
    std::vector<std::string> offered;
    std::vector<std::string> notOffered;
  };
  // The lists are samples, not the full offer. They cover a word begun in lower case, a keyword
  // that fits only behind another one, a register offered in its parentheses, and a comment, where
  // nothing of the line before it counts.
  const Case cases[] = {
      {"", {"LOAD", "JUMP", "CONSTANT", "NAMEREG", "ADDRESS", "INST", "RETURNI"}, {"Z"}},
      {"here: lo", {"LOAD"}, {}},
      {"JUMP ", {"Z", "NZ", "C", "NC"}, {"LOAD"}},
      {"call ", {"NC"}, {}},
      {"RETURN ", {"Z", "NC"}, {}},
      {"RETURNI ", {"ENABLE", "DISABLE"}, {"INTERRUPT"}},
      {"ENABLE ", {"INTERRUPT"}, {"ENABLE"}},
      {"SL0 ", {"s0", "sF"}, {"LOAD"}},
      {"INPUT s0, ", {"(s3)"}, {"s3"}},
      {"LOAD s0, 01 ; JUMP ", {}, {"Z", "LOAD"}},
      // Two UTF-16 units, four bytes: the cursor after "JUMP " is at unit 9, byte 12.
      {"\xF0\x9D\x84\x9E: JUMP ", {"NZ"}, {"LOAD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    session.Open(kUri, c.line + "\n");
    session.Diagnostics(kUri);
    // Turns the line's UTF-8 length into UTF-16 units: continuation bytes (10xxxxxx) add nothing,
    // a lead byte from F0 up starts a surrogate pair and adds 2, any other adds 1. For the last
    // case that is 2 for the clef and 7 for ": JUMP ", so 9.
    long character = 0;
    for (std::size_t i = 0; i < c.line.size(); ++i) {
      const auto byte = static_cast<unsigned char>(c.line[i]);
      if ((byte & 0xC0) != 0x80) character += byte >= 0xF0 ? 2 : 1;
    }
    const std::set<std::string> labels =
        Labels(session.Request("textDocument/completion", At(0, character)));
    for (const std::string& offered : c.offered) EXPECT_TRUE(labels.contains(offered)) << offered;
    for (const std::string& absent : c.notOffered) EXPECT_FALSE(labels.contains(absent)) << absent;
  }
  // Each mnemonic says what operands it takes.
  session.Open(kUri, "\n");
  session.Diagnostics(kUri);
  const json mnemonics = session.Request("textDocument/completion", At(0, 0));
  for (const json& item : mnemonics["result"]["items"])
    if (item["label"] == "LOAD") {
      EXPECT_NE(item["detail"].get<std::string>().find("register"), std::string::npos);
    }
  session.Request("shutdown");
  session.Notify("exit", nullptr);
  EXPECT_EQ(session.Finish(), 0);
}

// A change with a range edits that stretch; one without replaces the whole text, and the
// ranges after it edit the new text.
TEST(ZenlsCompletion, FollowsChangesOfAStretchAndOfTheWholeText) {
  test_support::TempDir dir;
  LspSession session(dir.path());
  session.Initialize();
  session.Open(kUri, "LOAD s0, 01\n\xC3\xA9\n");
  session.Diagnostics(kUri);
  // A range within one line; equal ends make it an insertion.
  auto range = [](long line, long from, long to) {
    return json{{"start", {{"line", line}, {"character", from}}},
                {"end", {{"line", line}, {"character", to}}}};
  };
  // "é" is one UTF-16 unit: replacing 1:0-1:1 takes it whole.
  session.Notify("textDocument/didChange",
                 {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                  {"contentChanges", {{{"range", range(1, 0, 1)}, {"text", "RETURNI "}}}}});
  session.Diagnostics(kUri);
  EXPECT_TRUE(Labels(session.Request("textDocument/completion", At(1, 8))).contains("ENABLE"));
  session.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 3}}},
                                            {"contentChanges",
                                             {{{"range", range(0, 0, 4)}, {"text", "XX"}},
                                              {{"text", "\n\n"}},
                                              {{"range", range(2, 0, 0)}, {"text", "JUMP "}}}}});
  session.Diagnostics(kUri);
  EXPECT_TRUE(Labels(session.Request("textDocument/completion", At(2, 5))).contains("NZ"));
  EXPECT_EQ(session.Request("textDocument/completion", At(3, 0))["error"]["code"], -32602);
  session.Request("shutdown");
  session.Notify("exit", nullptr);
  EXPECT_EQ(session.Finish(), 0);
}

}  // namespace
}  // namespace zentar::zenls
