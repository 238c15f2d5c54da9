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
