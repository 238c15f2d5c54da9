#include "zenls/protocol.h"

#include "zenls/features.h"

namespace zentar::zenls {

Position PositionOf(const json& params) {
  const json& position = params.at("position");
  return {position.at("line").get<long>(), position.at("character").get<long>()};
}

std::string DocumentUriOf(const json& params) {
  return params.at("textDocument").at("uri").get<std::string>();
}

std::vector<TextChange> ContentChangesOf(json& params) {
  auto position = [](const json& place) {
    const Position read{place.at("line").get<long>(), place.at("character").get<long>()};
    if (read.line < 0 || read.character < 0)
      throw RequestError(error_code::kInvalidParams, "a change at a negative position");
    return read;
  };
  json& changes = params.at("contentChanges");
  if (!changes.is_array()) throw RequestError(error_code::kInvalidParams, "no contentChanges");
  std::vector<TextChange> read;
  read.reserve(changes.size());
  for (json& change : changes) {
    TextChange edit;
    if (change.contains("range")) {
      const json& range = change.at("range");
      edit.range = Range{position(range.at("start")), position(range.at("end"))};
      const Position& start = edit.range->start;
      const Position& end = edit.range->end;
      if (end.line < start.line || (end.line == start.line && end.character < start.character))
        throw RequestError(error_code::kInvalidParams, "a change that ends before it starts");
    }
    edit.text = std::move(change.at("text").get_ref<std::string&>());
    read.push_back(std::move(edit));
  }
  return read;
}

assembler::SourceSpan PlaceOf(const Document& document, const Position& position) {
  const std::optional<assembler::SourceSpan> place = document.SpanAt(position);
  if (!place) {
    throw RequestError(error_code::kInvalidParams,
                       "position " + std::to_string(position.line) + ":" +
                           std::to_string(position.character) + " is outside the document (" +
                           std::to_string(document.lines().LineCount()) + " lines)");
  }
  return *place;
}

}  // namespace zentar::zenls
