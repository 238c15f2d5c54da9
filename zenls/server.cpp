/*
 * Turns each received message into the message bodies to send back. Handle splits messages by the
 * presence of an id: a request goes through Request and gets one response, while a notification
 * goes through Notification, where failures are logged and not answered. Both are gated by stage_,
 * which moves from BeforeInitialize to Running to ShutDown and never back. They share documents_,
 * which a didOpen fills and Open searches; a change to a stored text ends in Publish or Forget, so
 * the client's diagnostics follow what the server holds.
 */
#include "zenls/server.h"

#include <new>

#include "common/version.h"
#include "zenls/features.h"
#include "zenls/json_text.h"

namespace zentar::zenls {

namespace {

// The protocol's TextDocumentSyncKind.Incremental: a change sends only the edited range.
constexpr int kIncrementalSync = 2;

// A null `result` still yields a "result" member, which is how shutdown is answered.
json Response(const json& id, json result) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

json ErrorResponse(const json& id, int code, const std::string& message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

json NotificationMessage(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// What a closed or forgotten document shows: nothing.
std::string NoDiagnostics(const std::string& uri) {
  return JsonText(NotificationMessage("textDocument/publishDiagnostics",
                                      {{"uri", uri}, {"diagnostics", json::array()}}));
}

json Capabilities() {
  return {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync",
       {{"openClose", true}, {"change", kIncrementalSync}, {"save", {{"includeText", true}}}}},
      {"hoverProvider", true},
      {"definitionProvider", true},
      {"referencesProvider", true},
      {"renameProvider", {{"prepareProvider", true}}},
      {"documentSymbolProvider", true},
      {"completionProvider", {{"triggerCharacters", json::array({" ", ",", "("})}}},
      {"documentFormattingProvider", true},
  };
}

// Null and fractional ids such as 1.5 are refused.
bool IsValidId(const json& id) { return id.is_number_integer() || id.is_string(); }

}  // namespace

// The id is null because none could be read from the body.
std::vector<std::string> Server::Unreadable(const std::string& problem) {
  log_("a message that is no JSON: " + problem);
  return {JsonText(ErrorResponse(nullptr, error_code::kParseError, "no JSON: " + problem))};
}

std::vector<std::string> Server::Handle(json& message) {
  std::vector<std::string> outgoing;
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    // A response to a request of ours: zenls sends none, so there is nothing to match.
    if (message.is_object() && message.contains("id") && !message.contains("method") &&
        (message.contains("result") || message.contains("error")))
      return outgoing;
    // The sender's id is echoed when usable: {"id": 7} is answered with id 7, an array or an id of
    // 1.5 with null.
    const json id = message.is_object() && message.contains("id") && IsValidId(message["id"])
                        ? message["id"]
                        : json(nullptr);
    log_("a message that is no request or notification");
    outgoing.push_back(JsonText(ErrorResponse(id, error_code::kInvalidRequest,
                                              "not a request or notification: no method")));
    return outgoing;
  }
  const std::string method = message["method"].get<std::string>();
  // Stands in for absent params: at() throws on this null value, so a handler that needs a field
  // fails as it does for a missing one.
  json noParams;
  const auto found = message.find("params");
  json& params = found != message.end() ? *found : noParams;

  // An "id" of null still counts as present, so such a message is refused below as a request and
  // not run as a notification.
  if (!message.contains("id")) {
    // Without an id there is nobody to answer, so a failure ends in the log. Whatever was put in
    // `outgoing` before the throw is still sent.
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
    // The response is built and serialized before it is appended, so if any of that throws, the
    // handler below adds the only answer.
    outgoing.push_back(JsonText(Response(id, Request(method, params))));
  } catch (const RequestError& error) {
    // The order of the handlers matters: json::exception and std::bad_alloc are std::exceptions
    // too, and a missing field would be reported as an internal error if the general handler came
    // first.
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

// The stage checks come before the method lookup, so an unknown method sent before initialize gets
// kServerNotInitialized, not kMethodNotFound. After shutdown even initialize is refused.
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
    // Frees the texts and analyses at once; no later message can reach them, since both requests
    // and document notifications are turned away in this stage.
    documents_.clear();
    return nullptr;
  }
  if (method == "textDocument/hover") return Hover(Open(params), PositionOf(params));
  if (method == "textDocument/definition") return Definition(Open(params), PositionOf(params));
  if (method == "textDocument/references") {
    // `params` is const, and operator[] on a const json requires the key to exist, hence the
    // contains() first. A context that is no object makes value() throw, which becomes
    // kInvalidParams.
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

void Server::Notification(const std::string& method, json& params,
                          std::vector<std::string>& outgoing) {
  // Taken before the stage check, so the client can end the server at any time; ExitStatus then
  // tells from stage_ whether a shutdown came first.
  if (method == "exit") {
    exitRequested_ = true;
    return;
  }
  if (stage_ != Stage::Running) {
    if (method != "initialized") log_(method + " ignored: the server is not running");
    return;
  }
  if (method == "textDocument/didOpen") {
    json& item = params.at("textDocument");
    // The text is moved out of the message to avoid copying a whole document. If it is missing or
    // no string, this throws before anything is stored.
    Store(Document(item.at("uri").get<std::string>(), VersionOf(item, 0),
                   std::move(item.at("text").get_ref<std::string&>())),
          outgoing);
  } else if (method == "textDocument/didChange") {
    // Everything read from the params is read before the document is touched, so a malformed
    // didChange leaves its text as it was.
    Document& document = Open(params);
    const long version = VersionOf(params.at("textDocument"), document.version());
    std::vector<TextChange> changes = ContentChangesOf(params);
    // Checked before any edit is applied, on a bound that ignores removals: replacing 10 bytes by
    // 10 others counts as growth by 10. The document is dropped, not just the edit, because later
    // ranges would refer to a text the server does not have. Further changes then fail in Open
    // until the client opens it again.
    if (LongestAfter(document.text().size(), changes) > kLongestText) {
      Forget(document.uri(),
             "its changes could make it longer than " + std::to_string(kLongestText) + " bytes",
             outgoing);
      return;
    }
    Change(document, version, changes, outgoing);
  } else if (method == "textDocument/didSave") {
    Document& document = Open(params);
    if (params.contains("text")) {
      // The one element has no range, so the saved text replaces the whole text, under the version
      // already held.
      std::vector<TextChange> whole(1);
      whole[0].text = std::move(params["text"].get_ref<std::string&>());
      Change(document, document.version(), whole, outgoing);
    } else {
      outgoing.push_back(PublishDiagnostics(document));
    }
  } else if (method == "textDocument/didClose") {
    const std::string uri = DocumentUriOf(params);
    // Closing a document that is not held, for example one refused by Store, sends nothing.
    if (documents_.erase(uri) > 0) outgoing.push_back(NoDiagnostics(uri));
  } else if (!method.starts_with("$/") && method != "initialized") {
    log_("notification " + method + " ignored");
  }
}

// The reference points into documents_ and stays valid while other documents are added or removed,
// but not once this one is erased.
Document& Server::Open(const json& params) {
  const std::string uri = DocumentUriOf(params);
  const auto found = documents_.find(uri);
  if (found == documents_.end())
    throw RequestError(error_code::kInvalidParams, "the document is not open: " + uri);
  return found->second;
}

void Server::Store(Document document, std::vector<std::string>& outgoing) {
  const std::string uri = document.uri();
  // A URI already held is replaced even at the limit: with 64 open, reopening one of them works
  // and a 65th is refused.
  if (!documents_.contains(uri) && documents_.size() >= kMostOpenDocuments) {
    log_(uri + " not kept: " + std::to_string(kMostOpenDocuments) + " documents are open");
    return;
  }
  // Publishes from the stored document, since `document` has been moved from.
  Publish(documents_.insert_or_assign(uri, std::move(document)).first->second, outgoing);
}

// After a Forget in here `document` is destroyed, so callers must not use it once this returns.
void Server::Change(Document& document, long version, std::vector<TextChange>& changes,
                    std::vector<std::string>& outgoing) {
  try {
    document.Change(version, changes);
  } catch (const std::bad_alloc&) {
    // Half applied, the text and its line index may no longer agree.
    Forget(document.uri(), "out of memory while it changed", outgoing);
    return;
  }
  Publish(document, outgoing);
}

void Server::Forget(const std::string& uri, const std::string& why,
                    std::vector<std::string>& outgoing) {
  log_(uri + " no longer kept: " + why);
  // Callers pass document.uri(), which may live inside the document that erase destroys, so the
  // URI is copied for the message that follows.
  const std::string forgotten = uri;
  documents_.erase(forgotten);
  outgoing.push_back(NoDiagnostics(forgotten));
}

void Server::Publish(const Document& document, std::vector<std::string>& outgoing) {
  // The reason for an unchecked document goes to the log only; its diagnostics are sent all the
  // same.
  if (!document.notChecked().empty()) log_(document.uri() + " " + document.notChecked());
  outgoing.push_back(PublishDiagnostics(document));
}

}  // namespace zentar::zenls
