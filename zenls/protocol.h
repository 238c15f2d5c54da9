// The protocol's numbers and the JSON forms of positions and ranges.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "zenls/text_changes.h"
#include "zenls/text_positions.h"

namespace zentar::zenls {

using nlohmann::json;

namespace error_code {
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestFailed = -32803;
}  // namespace error_code

// A request that cannot be answered: the handler throws it, the server sends it back as
// the response's error.
struct RequestError : std::runtime_error {
  RequestError(int errorCode, const std::string& message)
      : std::runtime_error(message), code(errorCode) {}
  int code;
};

inline json ToJson(const Position& position) {
  return {{"line", position.line}, {"character", position.character}};
}
inline json ToJson(const Range& range) {
  return {{"start", ToJson(range.start)}, {"end", ToJson(range.end)}};
}
// An integer of a message; RequestError for another value. One past the range of long
// is the largest long (no document is that long).
long IntegerOf(const json& value, const char* what);
// The version of a textDocument item, or `otherwise` when it has none.
long VersionOf(const json& textDocument, long otherwise);
// A position; RequestError for one that is not there or not made of integers.
Position PositionFrom(const json& position);
// The position of a request's params.
Position PositionOf(const json& params);
// The document URI of a request's params.
std::string DocumentUriOf(const json& params);
// The contentChanges of a didChange's params, their texts moved out of the JSON. All of
// them are read before any is applied: RequestError (or the JSON library's error) for a
// change with a negative position or a range that ends before it starts.
std::vector<TextChange> ContentChangesOf(json& params);

}  // namespace zentar::zenls
