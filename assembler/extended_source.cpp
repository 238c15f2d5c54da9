/*
 * Connects the assembler run to the front end of the extended language. ReadExtendedSource expands
 * an opted-in source, and RunPass1 then takes that expansion, stores its origins in the state,
 * runs PASS 1 over the plain lines and reports the front end's errors.
 */
#include "assembler/extended_source.h"

#include "assembler/diagnostics.h"
#include "assembler/extended/front_end.h"
#include "assembler/extended/source_lines.h"
#include "assembler/pass1.h"
#include "assembler/state.h"
#include "common/console.h"
#include "common/failure.h"

namespace zentar::assembler {

namespace {

bool OptsIn(TextReader& source) {
  // A source that cannot be read fails in PASS 1, after the clean-up, as it always has.
  try {
    return extended::OptsIn(source.Available());
  } catch (const Failure&) {
    return false;
  }
}

// An unreadable file becomes an empty result, which Expand turns into an error at the INCLUDE
// line, so the run goes on to report other errors too.
std::optional<std::string> ReadIncluded(const std::string& path) {
  try {
    TextReader file(path);
    return ReadUpTo(file, "");
  } catch (const Failure&) {
    return std::nullopt;
  }
}

void Report(AssemblerState& state, const extended::FrontEndError& error) {
  const extended::Origin& origin = error.origin;
  // Shows the line as written in its own file, not its expanded form.
  PrintMessageBlock(
      {"ERROR - " + error.message,
       "        In " + origin.file + ", line " + std::to_string(origin.line) + ": " + origin.text});
  state.errorsFound = true;
}

}  // namespace

std::optional<extended::Expansion> ReadExtendedSource(const AssemblerState& state,
                                                      TextReader& source) {
  if (!OptsIn(source)) return std::nullopt;
  const std::string text = ReadUpTo(source, "");
  source.Close();
  return extended::Expand(text, state.sourceName, ReadIncluded);
}

Statements RunPass1(AssemblerState& state, extended::Expansion expansion) {
  state.origins = std::move(expansion.origins);
  // Calls the overload that takes plain lines. The errors are printed after it, so they follow the
  // PASS 1 listing on the console.
  Statements statements = RunPass1(expansion.lines);
  for (const extended::FrontEndError& error : expansion.errors) Report(state, error);
  return statements;
}

}  // namespace zentar::assembler
