// zenls on a conversation: an initialize, then the input's messages, then shutdown and
// exit. The input is cut at NUL bytes; each part is one message body, framed with its
// right length, unless it begins with a byte 01, which sends the rest as raw bytes (a
// header of any kind, a wrong length, half a frame). Whatever comes, the server ends
// with 0 or 1, and what it writes is frames of JSON-RPC messages: every response with an
// id (or null) and exactly one of result and error. Beside the server, the texts the
// messages open are edited as their didChanges say, and the line index kept up to date
// with each edit must equal one built afresh from the text.
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "zenls/document.h"
#include "zenls/framing.h"
#include "zenls/protocol.h"
#include "zenls/run.h"
#include "zenls/text_changes.h"

namespace {

using zentar::zenls::json;

constexpr std::string_view kInitialize =
    R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})";
constexpr std::string_view kShutdown = R"({"jsonrpc":"2.0","id":"end","method":"shutdown"})";
constexpr std::string_view kExit = R"({"jsonrpc":"2.0","method":"exit"})";

struct EditedText {
  std::string text;
  zentar::zenls::LineIndex lines{""};
};

void CheckLinesInStep(const EditedText& edited) {
  const zentar::zenls::LineIndex fresh(edited.text);
  FUZZ_CHECK(edited.lines.LineCount() == fresh.LineCount());
  for (long line = 0; line < fresh.LineCount(); ++line) {
    FUZZ_CHECK(edited.lines.LineStart(line) == fresh.LineStart(line));
    FUZZ_CHECK(edited.lines.Line(edited.text, line) == fresh.Line(edited.text, line));
  }
}

// Follows one message body's didOpen or didChange; other messages, and changes the
// server refuses, leave the texts as they are.
void FollowEdits(std::string_view body, std::map<std::string, EditedText>& texts) {
  json message = json::parse(body, nullptr, false);
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) return;
  EditedText* changed = nullptr;
  try {
    json& params = message.at("params");
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    if (message["method"] == "textDocument/didOpen") {
      EditedText& opened = texts[uri];
      opened.text = params["textDocument"].at("text").get<std::string>();
      opened.lines = zentar::zenls::LineIndex(opened.text);
    } else if (message["method"] == "textDocument/didChange" && texts.contains(uri)) {
      std::vector<zentar::zenls::TextChange> changes = zentar::zenls::ContentChangesOf(params);
      EditedText& edited = texts[uri];
      if (zentar::zenls::LongestAfter(edited.text.size(), changes) > zentar::zenls::kLongestText)
        return;
      zentar::zenls::ApplyChanges(edited.text, edited.lines, changes);
      changed = &edited;
    }
  } catch (const std::exception&) {
    return;  // a message the server refuses too
  }
  if (changed) CheckLinesInStep(*changed);
}

std::string Conversation(std::string_view input) {
  std::map<std::string, EditedText> texts;
  std::string bytes = zentar::zenls::FrameMessage(kInitialize);
  for (;;) {
    const std::size_t nul = input.find('\0');
    const std::string_view part = input.substr(0, nul);
    if (part.starts_with('\x01')) {
      bytes += part.substr(1);
    } else if (!part.empty()) {
      bytes += zentar::zenls::FrameMessage(part);
      FollowEdits(part, texts);
    }
    if (nul == std::string_view::npos) break;
    input.remove_prefix(nul + 1);
  }
  return bytes + zentar::zenls::FrameMessage(kShutdown) + zentar::zenls::FrameMessage(kExit);
}

void CheckAnswers(const std::string& output) {
  std::istringstream stream(output);
  zentar::zenls::FrameReader reader(stream);
  for (zentar::zenls::Frame frame = reader.Next(); frame.kind != zentar::zenls::Frame::Kind::End;
       frame = reader.Next()) {
    FUZZ_CHECK(frame.kind == zentar::zenls::Frame::Kind::Message);
    const json message = json::parse(frame.body, nullptr, false);
    FUZZ_CHECK(message.is_object());
    FUZZ_CHECK(message.value("jsonrpc", "") == "2.0");
    if (message.contains("method")) continue;  // a notification of the server's
    FUZZ_CHECK(message.contains("id"));
    FUZZ_CHECK(message.contains("result") != message.contains("error"));
  }
  FUZZ_CHECK(reader.Next().problem.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream input(Conversation(zentar::fuzz::AsText(data, size)));
  std::ostringstream output;
  std::ostringstream log;
  const int status = zentar::zenls::Serve(input, output, log);
  FUZZ_CHECK(status == 0 || status == 1);
  CheckAnswers(output.str());
  return 0;
}
