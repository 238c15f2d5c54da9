// The text of JSON values as zenls sends them. The diagnostics of a large document are
// written straight into text: a tree of a thousand small objects costs more to build and
// to dump than the analysis that found them.
#pragma once

#include <string>
#include <string_view>

#include "zenls/protocol.h"

namespace zentar::zenls {

// A value as the JSON library writes it: compact, UTF-8 kept, invalid UTF-8 replaced.
std::string JsonText(const json& value);
// Appends `text` as a JSON string, quoted and escaped exactly as JsonText writes it.
void AppendJsonString(std::string& out, std::string_view text);
// Appends a position or range in the key order JsonText writes them.
void AppendJsonRange(std::string& out, const Range& range);

}  // namespace zentar::zenls
