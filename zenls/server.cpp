#include "zenls/server.h"

#include <new>

#include "common/version.h"
#include "zenls/features.h"
#include "zenls/json_text.h"

namespace zentar::zenls {

namespace {

constexpr int kFullSync = 1;

json Response(const json& id, json result) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

json ErrorResponse(const json& id, int code, const std::string& message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

json NotificationMessage(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

json Capabilities() {
  return {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync",
       {{"openClose", true}, {"change", kFullSync}, {"save", {{"includeText", true}}}}},
      {"hoverProvider", true},
      {"definitionProvider", true},
      {"referencesProvider", true},
      {"renameProvider", {{"prepareProvider", true}}},
      {"documentSymbolProvider", true},
      {"completionProvider", {{"triggerCharacters", json::array({" ", ",", "("})}}},
      {"documentFormattingProvider", true},
  };
}

// The text after the edits of a didChange: a change without a range replaces the whole
// text; one with a range replaces that stretch (clients may send them even so).
std::string Changed(const Document& document, const json& changes) {
  // Only the changes after the last whole text count; most clients send just that one.
  auto first = changes.begin();
  for (auto change = changes.begin(); change != changes.end(); ++change)
    if (!change->contains("range")) first = change;
  std::string text = first != changes.end() && !first->contains("range")
                         ? first->at("text").get<std::string>()
                         : document.text();
  for (auto change = first; change != changes.end(); ++change) {
    if (!change->contains("range")) continue;
    const LineIndex lines(text);
    auto offset = [&](const json& position) {
      const long line = position.at("line").get<long>();
      const long character = position.at("character").get<long>();
      if (line < 0 || line >= lines.LineCount() || character < 0)
        throw RequestError(error_code::kInvalidParams, "a change outside the document");
      const std::string_view lineText = lines.Line(text, line);
      return static_cast<std::size_t>(lineText.data() - text.data()) +
             ByteFromUtf16(lineText, character);
    };
    const std::size_t from = offset(change->at("range").at("start"));
    const std::size_t to = offset(change->at("range").at("end"));
    if (to < from)
      throw RequestError(error_code::kInvalidParams, "a change that ends before it starts");
    text.replace(from, to - from, change->at("text").get<std::string>());
  }
  return text;
}

bool IsValidId(const json& id) { return id.is_number_integer() || id.is_string(); }

}  // namespace

std::vector<std::string> Server::Unreadable(const std::string& problem) {
  log_("a message that is no JSON: " + problem);
  return {JsonText(ErrorResponse(nullptr, error_code::kParseError, "no JSON: " + problem))};
}

std::vector<std::string> Server::Handle(const json& message) {
  std::vector<std::string> outgoing;
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    // A response to a request of ours: zenls sends none, so there is nothing to match.
    if (message.is_object() && message.contains("id") && !message.contains("method") &&
        (message.contains("result") || message.contains("error")))
      return outgoing;
    const json id = message.is_object() && message.contains("id") && IsValidId(message["id"])
                        ? message["id"]
                        : json(nullptr);
    log_("a message that is no request or notification");
    outgoing.push_back(JsonText(ErrorResponse(id, error_code::kInvalidRequest,
                                              "not a request or notification: no method")));
    return outgoing;
  }
  const std::string method = message["method"].get<std::string>();
  static const json kNoParams;
  const auto found = message.find("params");
  const json& params = found != message.end() ? *found : kNoParams;

  if (!message.contains("id")) {
    try {
      Notification(method, params, outgoing);
    } catch (const std::bad_alloc&) {
      log_("out of memory in " + method + "; skipped");
    } catch (const std::exception& error) {
      log_(method + " skipped: " + error.what());
    }
    return outgoing;
  }
  const json& id = message["id"];
  if (!IsValidId(id)) {
    outgoing.push_back(JsonText(ErrorResponse(nullptr, error_code::kInvalidRequest,
                                              "a request id must be a number or a string")));
    return outgoing;
  }
  try {
    outgoing.push_back(JsonText(Response(id, Request(method, params))));
  } catch (const RequestError& error) {
    outgoing.push_back(JsonText(ErrorResponse(id, error.code, error.what())));
  } catch (const json::exception& error) {
    outgoing.push_back(JsonText(ErrorResponse(id, error_code::kInvalidParams,
                                              "bad params of " + method + ": " + error.what())));
  } catch (const std::bad_alloc&) {
    outgoing.push_back(JsonText(ErrorResponse(id, error_code::kInternalError, "out of memory")));
  } catch (const std::exception& error) {
    outgoing.push_back(JsonText(ErrorResponse(id, error_code::kInternalError, error.what())));
  }
  return outgoing;
}

json Server::Request(const std::string& method, const json& params) {
  if (stage_ == Stage::ShutDown)
    throw RequestError(error_code::kInvalidRequest, "the server is shut down; only exit is taken");
  if (method == "initialize") {
    if (stage_ == Stage::Running)
      throw RequestError(error_code::kInvalidRequest, "initialize was sent twice");
    stage_ = Stage::Running;
    return {{"capabilities", Capabilities()},
            {"serverInfo", {{"name", "zenls"}, {"version", std::string(kToolChainVersion)}}}};
  }
  if (stage_ == Stage::BeforeInitialize)
    throw RequestError(error_code::kServerNotInitialized, method + " before initialize");
  if (method == "shutdown") {
    stage_ = Stage::ShutDown;
    documents_.clear();
    return nullptr;
  }
  if (method == "textDocument/hover") return Hover(Open(params), PositionOf(params));
  if (method == "textDocument/definition") return Definition(Open(params), PositionOf(params));
  if (method == "textDocument/references") {
    const bool withDefinition =
        params.contains("context") && params["context"].value("includeDeclaration", false);
    return References(Open(params), PositionOf(params), withDefinition);
  }
  if (method == "textDocument/prepareRename")
    return PrepareRename(Open(params), PositionOf(params));
  if (method == "textDocument/rename")
    return Rename(Open(params), PositionOf(params), params.at("newName").get<std::string>());
  if (method == "textDocument/documentSymbol") return DocumentSymbols(Open(params));
  if (method == "textDocument/completion") return Completion(Open(params), PositionOf(params));
  if (method == "textDocument/formatting") return Formatting(Open(params));
  throw RequestError(error_code::kMethodNotFound, "no such method: " + method);
}

void Server::Notification(const std::string& method, const json& params,
                          std::vector<std::string>& outgoing) {
  if (method == "exit") {
    exitRequested_ = true;
    return;
  }
  if (stage_ != Stage::Running) {
    if (method != "initialized") log_(method + " ignored: the server is not running");
    return;
  }
  if (method == "textDocument/didOpen") {
    const json& item = params.at("textDocument");
    Store(Document(item.at("uri").get<std::string>(), item.value("version", 0L),
                   item.at("text").get<std::string>()),
          outgoing);
  } else if (method == "textDocument/didChange") {
    const Document& document = Open(params);
    const long version = params.at("textDocument").value("version", document.version());
    Store(Document(document.uri(), version, Changed(document, params.at("contentChanges"))),
          outgoing);
  } else if (method == "textDocument/didSave") {
    const Document& document = Open(params);
    if (params.contains("text"))
      Store(Document(document.uri(), document.version(), params["text"].get<std::string>()),
            outgoing);
    else
      outgoing.push_back(PublishDiagnostics(document));
  } else if (method == "textDocument/didClose") {
    const std::string uri = DocumentUriOf(params);
    if (documents_.erase(uri) > 0)
      outgoing.push_back(JsonText(NotificationMessage(
          "textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}})));
  } else if (!method.starts_with("$/") && method != "initialized") {
    log_("notification " + method + " ignored");
  }
}

const Document& Server::Open(const json& params) const {
  const std::string uri = DocumentUriOf(params);
  const auto found = documents_.find(uri);
  if (found == documents_.end())
    throw RequestError(error_code::kInvalidParams, "the document is not open: " + uri);
  return found->second;
}

void Server::Store(Document document, std::vector<std::string>& outgoing) {
  const std::string uri = document.uri();
  if (!documents_.contains(uri) && documents_.size() >= kMostOpenDocuments) {
    log_(uri + " not kept: " + std::to_string(kMostOpenDocuments) + " documents are open");
    return;
  }
  if (!document.notChecked().empty()) log_(uri + " " + document.notChecked());
  documents_.insert_or_assign(uri, std::move(document));
  outgoing.push_back(PublishDiagnostics(documents_.at(uri)));
}

}  // namespace zentar::zenls
