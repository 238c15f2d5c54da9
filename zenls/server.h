// The language server's state and its answer to each message: the lifecycle
// (initialize, shutdown, exit), the open documents and the requests about them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "zenls/document.h"
#include "zenls/protocol.h"

namespace zentar::zenls {

// More open documents than this are refused (and logged): each holds its text and its
// analysis, and a client must not make the server hold an unbounded number.
inline constexpr std::size_t kMostOpenDocuments = 64;

class Server {
 public:
  using Log = std::function<void(std::string_view)>;
  explicit Server(Log log) : log_(std::move(log)) {}

  // The bodies of the messages to send for one received message, in order.
  // The message's texts may be moved from.
  std::vector<std::string> Handle(json& message);
  // The answer to a frame whose body is no JSON.
  std::vector<std::string> Unreadable(const std::string& problem);

  bool exitRequested() const { return exitRequested_; }
  // 0 when the client shut the server down before it asked it to exit, 1 otherwise.
  int ExitStatus() const { return stage_ == Stage::ShutDown ? 0 : 1; }

 private:
  enum class Stage { BeforeInitialize, Running, ShutDown };

  json Request(const std::string& method, const json& params);
  void Notification(const std::string& method, json& params, std::vector<std::string>& outgoing);
  Document& Open(const json& params);
  void Store(Document document, std::vector<std::string>& outgoing);
  void Change(Document& document, long version, std::vector<TextChange>& changes,
              std::vector<std::string>& outgoing);
  // Drops a document whose text can no longer be followed, and clears its diagnostics.
  void Forget(const std::string& uri, const std::string& why, std::vector<std::string>& outgoing);
  void Publish(const Document& document, std::vector<std::string>& outgoing);

  Log log_;
  Stage stage_ = Stage::BeforeInitialize;
  bool exitRequested_ = false;
  std::map<std::string, Document> documents_;
};

}  // namespace zentar::zenls
