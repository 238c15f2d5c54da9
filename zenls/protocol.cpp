/*
 * Reads integers, positions, URIs and text changes out of JSON params and rejects values the
 * handlers could not use. Wrong numbers and impossible ranges become a RequestError with the
 * invalid-params code, while a missing member surfaces as the JSON library's own exception.
 * PositionFrom and IntegerOf are the base of the other position readers, and PlaceOf adds the
 * check against an actual document.
 */
#include "zenls/protocol.h"

#include <cstdint>
#include <limits>

#include "zenls/features.h"

namespace zentar::zenls {

long IntegerOf(const json& value, const char* what) {
  // A number with a fraction or an exponent is no integer of the protocol's, and one
  // past the range of long may not be converted at all.
  if (!value.is_number_integer())
    throw RequestError(error_code::kInvalidParams, std::string(what) + " is no whole number");
  // The library stores non-negative integers it parses as unsigned. With a 64-bit long, 2^63 would
  // turn negative in the conversion below, so it is clamped to 2^63 - 1 instead.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long>::max()))
    return std::numeric_limits<long>::max();
  return value.get<long>();
}

long VersionOf(const json& textDocument, long otherwise) {
  // Only a missing version gives `otherwise`. One that is there but null goes to IntegerOf and is
  // rejected.
  const auto found = textDocument.find("version");
  return found == textDocument.end() ? otherwise : IntegerOf(*found, "a version");
}

Position PositionFrom(const json& position) {
  return {IntegerOf(position.at("line"), "a line"),
          IntegerOf(position.at("character"), "a character")};
}

Position PositionOf(const json& params) { return PositionFrom(params.at("position")); }

std::string DocumentUriOf(const json& params) {
  return params.at("textDocument").at("uri").get<std::string>();
}

std::vector<TextChange> ContentChangesOf(json& params) {
  // Negative numbers are refused here and not in PositionFrom, which other requests use too.
  auto position = [](const json& place) {
    const Position read = PositionFrom(place);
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
    // Without a range, edit.range stays empty; in the protocol such a change replaces the whole
    // text.
    if (change.contains("range")) {
      const json& range = change.at("range");
      edit.range = Range{position(range.at("start")), position(range.at("end"))};
      const Position& start = edit.range->start;
      const Position& end = edit.range->end;
      // Lines are compared first, characters only on the same line. From 2:5, an end at 2:4 is
      // refused, 3:0 is accepted, and 2:5 itself is an empty range, which is a plain insertion.
      if (end.line < start.line || (end.line == start.line && end.character < start.character))
        throw RequestError(error_code::kInvalidParams, "a change that ends before it starts");
    }
    // Moving avoids a copy of what may be a whole document, but it empties the text in `params`,
    // so the changes can be read only once. A text that is no string makes get_ref throw.
    edit.text = std::move(change.at("text").get_ref<std::string&>());
    read.push_back(std::move(edit));
  }
  return read;
}

assembler::SourceSpan PlaceOf(const Document& document, const Position& position) {
  const std::optional<assembler::SourceSpan> place = document.SpanAt(position);
  // The message gives the position as the client sent it, counted from zero, beside the number of
  // lines.
  if (!place) {
    throw RequestError(error_code::kInvalidParams,
                       "position " + std::to_string(position.line) + ":" +
                           std::to_string(position.character) + " is outside the document (" +
                           std::to_string(document.lines().LineCount()) + " lines)");
  }
  return *place;
}

}  // namespace zentar::zenls
