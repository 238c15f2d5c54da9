#include "scanload/config_copy.h"

#include <algorithm>
#include <string_view>

#include "scanload/chain_check.h"
#include "scanload/record_finder.h"
#include "scanload/sir_finder.h"

namespace zentar::scanload {

ConfigCopy CopyConfiguration(TextReader& config, TextWriter& svf, Stage& stage) {
  ConfigCopy copy;
  bool empty = true, badRecord = false;
  SirFinder sir;
  RecordFinder record;
  const TextSink toSvf = [&svf](std::string_view text) { svf.WriteText(text); };
  const auto noteRecord = [&](RecordFinder::Line line) {
    if (line == RecordFinder::Line::kOther) return;
    if (line == RecordFinder::Line::kDamaged || copy.checked) {
      badRecord = true;
      return;
    }
    WriteChainCheck(record.chain(), toSvf);
    copy.checked = true;
  };

  bool afterCr = false;  // an LF right after a CR ends no further line
  for (;;) {
    stage = Stage::kReadingConfig;
    const std::string_view chunk = config.Available();
    stage = Stage::kWritingSvf;
    if (chunk.empty()) break;
    empty = false;
    for (std::size_t start = 0; start < chunk.size();) {
      if (afterCr && chunk[start] == '\n') {
        afterCr = false;
        ++start;
        continue;
      }
      afterCr = false;
      const std::size_t stop = std::min(chunk.find_first_of("\r\n", start), chunk.size());
      const std::string_view piece = chunk.substr(start, stop - start);
      sir.Scan(piece);
      record.Add(piece);
      svf.WriteText(piece);
      // Statements and the record are looked for line by line, as the SVF file gets them.
      if (stop < chunk.size()) {
        sir.Scan("\n");
        svf.WriteText("\r\n");
        noteRecord(record.EndLine());
        afterCr = chunk[stop] == '\r';
      }
      start = stop + 1;
    }
    config.Consume(chunk.size());
  }
  // A record on a last line without a line end was cut short: its check cannot follow it.
  if (record.EndLine() != RecordFinder::Line::kOther) badRecord = true;

  if (empty)
    copy.verdict = ConfigVerdict::kEmpty;
  else if (badRecord)
    copy.verdict = ConfigVerdict::kBadRecord;
  else
    copy.verdict = sir.Found() ? ConfigVerdict::kUsable : ConfigVerdict::kNoSir;
  return copy;
}

}  // namespace zentar::scanload
