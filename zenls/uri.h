// file: URIs as the editors send them, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zentar::zenls {

// The local path of a file: URI ("file:///home/a%20b/x.zas" is "/home/a b/x.zas"), or
// nothing for another scheme or a broken escape.
std::optional<std::string> PathFromUri(std::string_view uri);

// The file: URI of an absolute local path.
std::string UriFromPath(std::string_view path);

}  // namespace zentar::zenls
