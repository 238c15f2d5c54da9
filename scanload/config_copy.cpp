#include "scanload/config_copy.h"

#include <algorithm>
#include <string_view>

namespace zentar::scanload {

void CopyConfiguration(TextReader& config, TextWriter& svf, Stage& stage) {
  for (;;) {
    stage = Stage::kReadingConfig;
    const std::string_view chunk = config.Available();
    stage = Stage::kWritingSvf;
    if (chunk.empty()) return;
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
