// zenls as an editor meets it: the lifecycle, and what it does with messages that are
// wrong, too large or too early. Each test talks to the built program over its pipes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zenls/framing.h"
#include "zenls/lsp_session_test_support.h"

namespace zentar::zenls {
namespace {

using testing_client::json;
using testing_client::LspSession;

// The first four codes are those of JSON-RPC, the last is the language server protocol's own. They
// are written out here so that the tests do not depend on the server's constants.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;

// Some raw JSON texts below spell this URI out again and have to be changed together with it.
constexpr const char* kUri = "file:///work/prog.zas";

// The header states the body's true length, so a case that uses this tests the body and not the
// framing.
std::string Framed(const std::string& body) { return FrameMessage(body); }

TEST(ZenlsLifecycle, ExitStatusSaysWhetherTheClientShutTheServerDown) {
  struct Case {
    const char* name;
    bool initialize;
    bool shutdown;
    bool exit;
    int status;
  };
  // What decides is whether shutdown was answered, not how the end came: after it both exit and a
  // closed input give 0, without it both give 1.
  const Case cases[] = {
      {"shutdown_then_exit", true, true, true, 0},
      {"exit_without_shutdown", true, false, true, 1},
      {"input_closed_while_running", true, false, false, 1},
      {"input_closed_after_shutdown", true, true, false, 0},
      {"exit_before_initialize", false, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    LspSession session(dir.path());
    if (c.initialize) session.Initialize();
    if (c.shutdown) {
      const json answer = session.Request("shutdown");
      // The result must be present and null; a missing one would mean an error answer.
      EXPECT_TRUE(answer.contains("result") && answer["result"].is_null()) << answer;
    }
    if (c.exit) session.Notify("exit", nullptr);
    EXPECT_EQ(session.Finish(), c.status);
  }
}

TEST(ZenlsLifecycle, InitializeAnnouncesWhatTheServerDoes) {
  test_support::TempDir dir;
  LspSession session(dir.path());
  // Sent as a plain request because the test needs the answer itself.
  const json answer = session.Request("initialize", {{"capabilities", json::object()}});
  const json& capabilities = answer.at("result").at("capabilities");
  // All character numbers in requests and ranges rest on this unit.
  EXPECT_EQ(capabilities.at("positionEncoding"), "utf-16");
  EXPECT_EQ(capabilities.at("textDocumentSync").at("change"), 2);  // only the edited range
  for (const char* provider :
       {"hoverProvider", "definitionProvider", "referencesProvider", "renameProvider",
        "documentSymbolProvider", "completionProvider", "documentFormattingProvider"})
    EXPECT_TRUE(capabilities.contains(provider)) << provider;
  EXPECT_EQ(answer["result"]["serverInfo"]["name"], "zenls");
}

// Bytes sent after initialize (and the opening of kUri), and the error codes of the
// answers they must get, in order; then a shutdown must still be answered, which shows
// that the server read on in step.
struct BadInputCase {
  const char* name;
  std::string bytes;
  std::vector<int> errors;
};

// gtest finds this by the argument's type and prints the name instead of the bytes, which in one
// case are 200000 brackets.
void PrintTo(const BadInputCase& c, std::ostream* out) { *out << c.name; }

class ZenlsBadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(ZenlsBadInput, IsAnsweredWithAnErrorOrSkippedAndTheServerGoesOn) {
  test_support::TempDir dir;
  LspSession session(dir.path());
  session.Initialize();
  session.Open(kUri, "start: LOAD s0, 01\nJUMP start\n");
  // Taking the first set makes sure that the document is open and checked before the bad bytes
  // arrive.
  ASSERT_FALSE(session.Diagnostics(kUri).is_null());
  session.SendRaw(GetParam().bytes);
  // Goes out after the bytes, so a server that lost its place in the stream would not answer it.
  const json shutdown = session.Request("shutdown");
  ASSERT_FALSE(shutdown.is_null()) << "no answer to shutdown: the server is stuck or gone";
  EXPECT_TRUE(shutdown.contains("result"));
  std::vector<int> errors;
  // The error answers that came in ahead of shutdown's are still held by the session. Each Await
  // takes one out, in order of arrival, and a null says that no more came.
  for (json answer = session.Await([](const json& m) { return m.contains("error"); }, 1);
       !answer.is_null();
       answer = session.Await([](const json& m) { return m.contains("error"); }, 1))
    errors.push_back(answer["error"].value("code", 0));
  EXPECT_EQ(errors, GetParam().errors);
  session.Notify("exit", nullptr);
  EXPECT_EQ(session.Finish(), 0);
}

// Built as bytes rather than sent with Request, so that the answer ends up among the errors the
// test collects. The numbers are signed and wide enough for positions no document has.
std::string Hover(long line, long character, const char* uri = kUri) {
  return Framed(json{{"jsonrpc", "2.0"},
                     {"id", 7},
                     {"method", "textDocument/hover"},
                     {"params",
                      {{"textDocument", {{"uri", uri}}},
                       {"position", {{"line", line}, {"character", character}}}}}}
                    .dump());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ZenlsBadInput,
    testing::Values(
        BadInputCase{"unknown_method",
                     Framed(R"({"jsonrpc":"2.0","id":1,"method":"textDocument/codeLens"})"),
                     {kMethodNotFound}},
        BadInputCase{"unknown_notification_is_ignored",
                     Framed(R"({"jsonrpc":"2.0","method":"workspace/didChangeWatchedFiles"})"),
                     {}},
        BadInputCase{"second_initialize",
                     Framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})"),
                     {kInvalidRequest}},
        BadInputCase{"no_json", Framed("{\"id\":1,"), {kParseError}},
        BadInputCase{"invalid_utf8_in_a_string",
                     Framed("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"a\xFF\xFE\"}"),
                     {kParseError}},
        BadInputCase{"array_instead_of_a_message", Framed("[1,2]"), {kInvalidRequest}},
        BadInputCase{"id_that_is_an_object",
                     Framed(R"({"jsonrpc":"2.0","id":{},"method":"shutdown"})"),
                     {kInvalidRequest}},
        BadInputCase{"method_that_is_a_number",
                     Framed(R"({"jsonrpc":"2.0","id":1,"method":5})"),
                     {kInvalidRequest}},
        BadInputCase{"params_of_the_wrong_type",
                     Framed(R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover",)"
                            R"("params":{"textDocument":{"uri":"file:///work/prog.zas"},)"
                            R"("position":"here"}})"),
                     {kInvalidParams}},
        BadInputCase{"no_params",
                     Framed(R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover"})"),
                     {kInvalidParams}},
        BadInputCase{"document_not_open", Hover(0, 0, "file:///work/other.zas"), {kInvalidParams}},
        BadInputCase{"line_past_the_end", Hover(3, 0), {kInvalidParams}},
        BadInputCase{"character_past_the_end", Hover(0, 19), {kInvalidParams}},
        BadInputCase{"negative_position", Hover(-1, -4), {kInvalidParams}},
        BadInputCase{"huge_position", Hover(1L << 40, 1L << 40), {kInvalidParams}},
        // Past the range of any integer type, or with a fraction: no position at all.
        BadInputCase{"position_that_is_no_integer",
                     Framed(R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":)"
                            R"({"textDocument":{"uri":"file:///work/prog.zas"},)"
                            R"("position":{"line":3.5e78,"character":0.5}}})"),
                     {kInvalidParams}},
        BadInputCase{"position_past_every_integer",
                     Framed(R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":)"
                            R"({"textDocument":{"uri":"file:///work/prog.zas"},)"
                            R"("position":{"line":18446744073709551615,"character":0}}})"),
                     {kInvalidParams}},
        BadInputCase{
            "version_that_is_no_integer",
            Framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":)"
                   R"({"textDocument":{"uri":"file:///x.zas","version":8.9e82,"text":""}}})"),
            {}},
        BadInputCase{"change_of_a_document_not_open",
                     Framed(R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":)"
                            R"({"textDocument":{"uri":"file:///x.zas","version":2},)"
                            R"("contentChanges":[{"text":"x"}]}})"),
                     {}},
        BadInputCase{"malformed_header", "this is no header\r\n\r\n", {}},
        BadInputCase{"length_no_number", "Content-Length: ten\r\n\r\n", {}},
        // Cut one byte short: the rest is read as garbage before the next header.
        BadInputCase{"length_too_small",
                     "Content-Length: 38\r\n\r\n" +
                         std::string(R"({"jsonrpc":"2.0","id":1,"method":"x/y"})"),
                     {kParseError}},
        BadInputCase{"deeply_nested_json",
                     Framed(std::string(100000, '[') + std::string(100000, ']')),
                     {kInvalidRequest}}),
    [](const testing::TestParamInfo<BadInputCase>& param) {
      // gtest makes this part of the test's name, so case names must be unique and keep to
      // letters, digits and underscores.
      return std::string(param.param.name);
    });

TEST(ZenlsBadInput, RequestsBeforeInitializeAndAfterShutdownAreRefused) {
  test_support::TempDir dir;
  LspSession session(dir.path());
  EXPECT_EQ(session.Request("textDocument/hover", json::object())["error"]["code"],
            kServerNotInitialized);
  // A shutdown refused here must leave no trace: the server can still be initialized, and the
  // later shutdown is the one that counts.
  EXPECT_EQ(session.Request("shutdown")["error"]["code"], kServerNotInitialized);
  session.Initialize();
  EXPECT_TRUE(session.Request("shutdown").contains("result"));
  // Between shutdown and exit the code is a different one from that before initialize, though the
  // server serves no request in either state.
  EXPECT_EQ(session.Request("textDocument/documentSymbol",
                            {{"textDocument", {{"uri", kUri}}}})["error"]["code"],
            kInvalidRequest);
  session.Notify("exit", nullptr);
  EXPECT_EQ(session.Finish(), 0);
}

TEST(ZenlsBadInput, DocumentsTooLargeToCheckAreKeptAndSaidSo) {
  struct Case {
    const char* name;
    std::string text;
  };
  std::string manyLines;
  for (int line = 0; line < 200000; ++line) manyLines += "LOAD s0, 01 ; line\n";
  // Two ways to be too large: 200000 lines of 19 bytes, about 3.8 million in all, and a single
  // line with 4194304 characters in its comment. The instructions are correct in both, so no error
  // of the text itself can mix with the one diagnostic expected.
  const Case cases[] = {
      {"200000_lines", manyLines},
      {"a_line_of_4_megabytes", "LOAD s0, 01 ; " + std::string(4U << 20, 'x') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    LspSession session(dir.path());
    session.Initialize();
    session.Open(kUri, c.text);
    const json published = session.Diagnostics(kUri);
    ASSERT_FALSE(published.is_null());
    ASSERT_EQ(published["diagnostics"].size(), 1U) << published;
    // Severity 2 is a warning: the text is not called wrong, only unchecked.
    EXPECT_EQ(published["diagnostics"][0]["severity"], 2);
    EXPECT_NE(published["diagnostics"][0]["message"].get<std::string>().find("not checked"),
              std::string::npos);
    // Still answering, and about the document it keeps.
    const json hover = session.Request(
        "textDocument/hover",
        {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", 0}, {"character", 1}}}});
    // The result may be null, as nothing was analysed; an error would mean that the document was
    // not kept.
    EXPECT_TRUE(hover.contains("result")) << hover;
    EXPECT_TRUE(session.Request("shutdown").contains("result"));
    session.Notify("exit", nullptr);
    EXPECT_EQ(session.Finish(), 0);
  }
}

TEST(ZenlsBadInput, AMessageOverTheSizeLimitIsReadPastWithoutBeingKept) {
  test_support::TempDir dir;
  LspSession session(dir.path());
  session.Initialize();
  // One byte over the limit, and the body is sent in full: with fewer bytes than announced the
  // server would swallow the shutdown request as part of it.
  std::string huge = "Content-Length: " + std::to_string(kLargestBody + 1) + "\r\n\r\n";
  huge += std::string(kLargestBody + 1, ' ');
  session.SendRaw(huge);
  // Shows that the server found the next header right behind the skipped body. Whether it reports
  // the large message is left open here.
  EXPECT_TRUE(session.Request("shutdown").contains("result"));
  session.Notify("exit", nullptr);
  EXPECT_EQ(session.Finish(), 0);
}

}  // namespace
}  // namespace zentar::zenls
