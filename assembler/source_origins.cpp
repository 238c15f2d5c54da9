/*
 * Turns the line number a statement carries into the file and line the user wrote, and words that
 * place for messages and the log. The lookup in state.origins goes through OriginOf, which checks
 * the range. PlaceOf adds the plain source, where origins is empty and the number already is the
 * line, and LineName builds on it.
 */
#include "assembler/source_origins.h"

#include "assembler/state.h"

namespace zentar::assembler {

namespace {

const extended::Origin* OriginOf(const AssemblerState& state, long sourceLine) {
  if (sourceLine < 1 || static_cast<std::size_t>(sourceLine) > state.origins.size()) return nullptr;
  return &state.origins[static_cast<std::size_t>(sourceLine) - 1];
}

}  // namespace

SourcePlace PlaceOf(const AssemblerState& state, long sourceLine) {
  if (state.origins.empty()) return {state.sourceName, sourceLine};
  const extended::Origin* origin = OriginOf(state, sourceLine);
  // Origins exist but none fits, so the line is given as 0.
  if (origin == nullptr) return {state.sourceName, 0};
  return {origin->file, origin->line};
}

std::string LineName(const AssemblerState& state, long sourceLine) {
  const SourcePlace place = PlaceOf(state, sourceLine);
  const std::string line = "line " + std::to_string(place.line);
  return place.file == state.sourceName ? line : place.file + " " + line;
}

std::string OriginLine(const AssemblerState& state, long sourceLine) {
  const extended::Origin* origin = OriginOf(state, sourceLine);
  if (origin == nullptr) return {};
  return "        In " + origin->file + ", line " + std::to_string(origin->line) + ": " +
         origin->text;
}

std::string IncludedFromNote(const AssemblerState& state, long sourceLine) {
  const extended::Origin* origin = OriginOf(state, sourceLine);
  if (origin == nullptr || origin->file == state.sourceName) return {};
  return "  ; from " + origin->file + ":" + std::to_string(origin->line);
}

}  // namespace zentar::assembler
