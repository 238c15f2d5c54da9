#include "scanload/config_copy.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/failure.h"

namespace zentar::scanload {

namespace {

// The next characters of the file; empty at its end. Nullopt when it cannot be read.
std::optional<std::string_view> NextChunk(TextReader& config) {
  try {
    return config.Available();
  } catch (const Failure&) {
    return std::nullopt;
  }
}

}  // namespace

bool CopyConfiguration(TextReader& config, TextWriter& svf) {
  for (;;) {
    const auto next = NextChunk(config);
    if (!next) return false;
    const std::string_view chunk = *next;
    if (chunk.empty()) return true;
    std::size_t start = 0;
    while (start < chunk.size()) {
      const std::size_t stop = std::min(chunk.find_first_of("\r\n", start), chunk.size());
      svf.WriteText(chunk.substr(start, stop - start));
      if (stop < chunk.size() && chunk[stop] == '\n') svf.WriteText("\r\n");
      start = stop + 1;
    }
    config.Consume(chunk.size());
  }
}

}  // namespace zentar::scanload
