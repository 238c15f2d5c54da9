/*
 * Drives a zenls child process over its standard pipes, as an editor would. Outgoing messages are
 * framed and written while output is drained; incoming bytes gather in one buffer, from which
 * whole frames are parsed and queued. Await is the single place where messages leave that queue,
 * and requests and diagnostics are both built on it. The session owns the process and its two
 * descriptors, and marks each -1 once it has given it up. Initialize should come before other
 * requests.
 */
#include "zenls/lsp_session_test_support.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include "zenls/framing.h"
#include "zenls/uri.h"

namespace zentar::zenls::testing_client {

LspSession::LspSession(const std::filesystem::path& directory) {
  // Without this, writing to a child that has already ended would kill the whole test process; now
  // write fails with EPIPE and SendRaw returns. The setting is process-wide.
  std::signal(SIGPIPE, SIG_IGN);
  child_ = test_support::StartChild(test_support::ProgramPath("zenls"), {}, directory,
                                    test_support::TestEnvironment(),
                                    test_support::ChildErrors::kDiscarded);
}

LspSession::~LspSession() {
  // Finish sets the pid to -1 once it has reaped the child, so a number the system may have reused
  // is not killed. A child still running is killed and then waited for, which leaves no zombie.
  if (child_.pid > 0) {
    ::kill(child_.pid, SIGKILL);
    ::waitpid(child_.pid, nullptr, 0);
  }
  if (child_.input >= 0) ::close(child_.input);
  if (child_.output >= 0) ::close(child_.output);
}

void LspSession::SendRaw(const std::string& bytes) {
  std::size_t sent = 0;
  // A write may take only part of the bytes, so `sent` tracks the progress. After Finish the input
  // is -1 and nothing is sent.
  while (sent < bytes.size() && child_.input >= 0) {
    // Answers are read meanwhile, so that neither side blocks on a full pipe.
    pollfd watched[2] = {{child_.input, POLLOUT, 0}, {child_.output, POLLIN, 0}};
    if (::poll(watched, 2, 1000) < 0 && errno != EINTR) return;
    // A timeout of 0 takes only what is already there, so sending is not held up. The bytes wait
    // in received_ for the next Await.
    if (watched[1].revents != 0) ReadSome(0);
    if (watched[0].revents & (POLLERR | POLLHUP)) return;
    if (watched[0].revents & POLLOUT) {
      const ssize_t written = ::write(child_.input, bytes.data() + sent, bytes.size() - sent);
      if (written < 0 && errno != EINTR) return;
      if (written > 0) sent += static_cast<std::size_t>(written);
    }
  }
}

void LspSession::Send(const json& message) { SendRaw(FrameMessage(message.dump())); }

void LspSession::Notify(const std::string& method, json params) {
  Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

json LspSession::Request(const std::string& method, json params) {
  const int id = nextId_++;
  json message = {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}};
  // The member is left out altogether when there are no params, not sent as null.
  if (!params.is_null()) message["params"] = std::move(params);
  Send(message);
  // Notifications and other answers that arrive first stay queued. A message without an id
  // compares as null and so cannot match.
  return Await([id](const json& answer) { return answer.value("id", json()) == id; });
}

void LspSession::Initialize() {
  // Request returns only after the answer has come, or the wait has ended, so "initialized" cannot
  // overtake it.
  Request("initialize",
          {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", json::object()}});
  Notify("initialized", json::object());
}

void LspSession::Open(const std::string& uri, const std::string& text) {
  Notify(
      "textDocument/didOpen",
      {{"textDocument", {{"uri", uri}, {"languageId", "zentar"}, {"version", 1}, {"text", text}}}});
}

json LspSession::Await(const std::function<bool(const json&)>& wanted, int timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    // Older messages are tried first, so two matching ones are returned in the order they came.
    for (auto kept = kept_.begin(); kept != kept_.end(); ++kept) {
      if (!wanted(*kept)) continue;
      json found = std::move(*kept);
      kept_.erase(kept);
      return found;
    }
    json message;
    while (TakeFrame(message)) kept_.push_back(std::move(message));
    bool any = false;
    for (const json& kept : kept_) any = any || wanted(kept);
    // Goes back to the top, where the match is taken out of the queue. Checking before the end and
    // the deadline means a message sent just before the server ended is still found.
    if (any) continue;
    if (ended_ || std::chrono::steady_clock::now() > deadline) return nullptr;
    // Waits in short slices so that the deadline is looked at again even when the server stays
    // silent.
    ReadSome(200);
  }
}

json LspSession::Diagnostics(const std::string& uri) {
  const json message = Await([&uri](const json& m) {
    return m.value("method", "") == "textDocument/publishDiagnostics" &&
           m["params"].value("uri", "") == uri;
  });
  // A null from a timeout is passed on as it is.
  return message.is_null() ? message : message["params"];
}

int LspSession::Finish(int timeoutSeconds) {
  if (child_.input >= 0) ::close(child_.input);
  // Keeps the destructor from closing the same descriptor number twice; by then it could belong to
  // another file.
  child_.input = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    // Output is still read here, as a child blocked on a full pipe would never get to exit.
    ReadSome(50);
    int status = 0;
    if (::waitpid(child_.pid, &status, WNOHANG) == child_.pid) {
      child_.pid = -1;
      // A child ended by a signal also gives -1. After a timeout the pid is kept, so the
      // destructor kills the child.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (std::chrono::steady_clock::now() > deadline) return -1;
  }
}

bool LspSession::ReadSome(int timeoutMilliseconds) {
  if (ended_) return false;
  pollfd watched{child_.output, POLLIN, 0};
  if (::poll(&watched, 1, timeoutMilliseconds) <= 0) return false;
  char buffer[65536];
  const ssize_t got = ::read(child_.output, buffer, sizeof buffer);
  // A read of zero bytes is the end of the pipe. Errors are negative and leave ended_ unset, so a
  // later call tries again.
  if (got == 0) ended_ = true;
  if (got <= 0) return false;
  received_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

// Takes one frame off the front of the buffer, or leaves the buffer untouched when the frame is
// not complete. For "Content-Length: 2" the header ends at 17, so 17 + 4 + 2 = 23 bytes must be
// there before the body is parsed.
bool LspSession::TakeFrame(json& message) {
  const std::size_t headerEnd = received_.find("\r\n\r\n");
  if (headerEnd == std::string::npos) return false;
  const std::string header = received_.substr(0, headerEnd);
  const std::string prefix = "Content-Length: ";
  // The length must be the first header, spelled exactly so; anything else fails the test with an
  // exception.
  if (!header.starts_with(prefix)) throw std::runtime_error("bad header from zenls: " + header);
  const std::size_t length = std::stoul(header.substr(prefix.size()));
  if (received_.size() < headerEnd + 4 + length) return false;
  message = json::parse(received_.substr(headerEnd + 4, length));
  received_.erase(0, headerEnd + 4 + length);
  return true;
}

std::string FileUri(const std::filesystem::path& path) { return UriFromPath(path.string()); }

}  // namespace zentar::zenls::testing_client
