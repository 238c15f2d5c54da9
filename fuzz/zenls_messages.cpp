// zenls on a conversation: an initialize, then the input's messages, then shutdown and
// exit. The input is cut at NUL bytes; each part is one message body, framed with its
// right length, unless it begins with a byte 01, which sends the rest as raw bytes (a
// header of any kind, a wrong length, half a frame). Whatever comes, the server ends
// with 0 or 1, and what it writes is frames of JSON-RPC messages: every response with an
// id (or null) and exactly one of result and error.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "zenls/framing.h"
#include "zenls/protocol.h"
#include "zenls/run.h"

namespace {

using zentar::zenls::json;

constexpr std::string_view kInitialize =
    R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})";
constexpr std::string_view kShutdown = R"({"jsonrpc":"2.0","id":"end","method":"shutdown"})";
constexpr std::string_view kExit = R"({"jsonrpc":"2.0","method":"exit"})";

std::string Conversation(std::string_view input) {
  std::string bytes = zentar::zenls::FrameMessage(kInitialize);
  for (;;) {
    const std::size_t nul = input.find('\0');
    const std::string_view part = input.substr(0, nul);
    if (part.starts_with('\x01')) {
      bytes += part.substr(1);
    } else if (!part.empty()) {
      bytes += zentar::zenls::FrameMessage(part);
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
