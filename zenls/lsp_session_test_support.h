// A client for the tests: zenls started as a child, spoken to over its pipes.
#pragma once

#include <sys/types.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/test_support.h"

namespace zentar::zenls::testing_client {

using nlohmann::json;

class LspSession {
 public:
  explicit LspSession(const std::filesystem::path& directory);
  ~LspSession();
  LspSession(const LspSession&) = delete;
  LspSession& operator=(const LspSession&) = delete;

  // Bytes as they are, or one message framed.
  void SendRaw(const std::string& bytes);
  void Send(const json& message);
  void Notify(const std::string& method, json params);
  // Sends a request and waits for its response (the whole message, result or error).
  json Request(const std::string& method, json params = nullptr);
  // initialize, as an editor sends it.
  void Initialize();
  void Open(const std::string& uri, const std::string& text);
  // The next message `wanted` takes; the ones before it are kept for later calls. Null
  // when none came in time or the server ended.
  json Await(const std::function<bool(const json&)>& wanted, int timeoutSeconds = 60);
  // The params of the next publishDiagnostics for `uri`.
  json Diagnostics(const std::string& uri);
  // Closes the input and waits for the end: the exit status, or -1 when the server had
  // to be killed.
  int Finish(int timeoutSeconds = 30);

 private:
  bool ReadSome(int timeoutMilliseconds);
  bool TakeFrame(json& message);

  test_support::StartedChild child_;
  bool ended_ = false;
  std::string received_;
  std::deque<json> kept_;
  int nextId_ = 1;
};

// The file: URI of a path.
std::string FileUri(const std::filesystem::path& path);

}  // namespace zentar::zenls::testing_client
