#include "scanload/config_copy.h"

#include <algorithm>
#include <string_view>

#include "scanload/sir_finder.h"

namespace zentar::scanload {

ConfigVerdict CopyConfiguration(TextReader& config, TextWriter& svf, Stage& stage) {
  bool empty = true;
  SirFinder sir;
  for (;;) {
    stage = Stage::kReadingConfig;
    const std::string_view chunk = config.Available();
    stage = Stage::kWritingSvf;
    if (chunk.empty()) break;
    empty = false;
    std::size_t start = 0;
    while (start < chunk.size()) {
      const std::size_t stop = std::min(chunk.find_first_of("\r\n", start), chunk.size());
      // The statements are looked for in what the SVF file gets, without the CRs.
      sir.Scan(chunk.substr(start, stop - start));
      svf.WriteText(chunk.substr(start, stop - start));
      if (stop < chunk.size() && chunk[stop] == '\n') {
        sir.Scan("\n");
        svf.WriteText("\r\n");
      }
      start = stop + 1;
    }
    config.Consume(chunk.size());
  }
  if (empty) return ConfigVerdict::kEmpty;
  return sir.Found() ? ConfigVerdict::kUsable : ConfigVerdict::kNoSir;
}

}  // namespace zentar::scanload
