/*
 * Turns a file URI into the local path it names and back: PathFromUri decodes the percent escapes
 * after the host, and UriFromPath escapes each byte outside a small kept set, so an absolute path
 * survives the round trip.
 */
#include "zenls/uri.h"

#include <cctype>

namespace zentar::zenls {

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool KeptAsIs(unsigned char c) {
  return std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
}

}  // namespace

std::optional<std::string> PathFromUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (!uri.starts_with(kScheme)) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  // An authority other than the local host names another machine.
  const std::size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = uri.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  uri.remove_prefix(slash);
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path.push_back(uri[i]);
      continue;
    }
    // Both digits must still lie in the text: in "/a%2" the sign is at 2 and the size is 4, so 2 +
    // 2 >= 4 refuses it.
    if (i + 2 >= uri.size()) return std::nullopt;
    const int high = HexDigitValue(uri[i + 1]);
    const int low = HexDigitValue(uri[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return path;
}

std::string UriFromPath(std::string_view path) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char c : path) {
    // A plain char may be negative, which std::isalnum does not allow and which would spoil the
    // index into kDigits.
    const auto byte = static_cast<unsigned char>(c);
    if (KeptAsIs(byte)) {
      uri.push_back(c);
    } else {
      uri.push_back('%');
      uri.push_back(kDigits[byte >> 4]);
      uri.push_back(kDigits[byte & 15]);
    }
  }
  return uri;
}

}  // namespace zentar::zenls
