// The copy of scanload.cnf at the head of every SVF file, with the chain check where the
// file records the chain.
#pragma once

#include "common/text_reader.h"
#include "common/text_writer.h"
#include "scanload/stage.h"

namespace zentar::scanload {

enum class ConfigVerdict {
  kUsable,
  kEmpty,      // not one character
  kNoSir,      // no complete SIR statement: the SVF file would load no instruction
  kBadRecord,  // a chain record that does not read as one, a second one, or one cut short
};

struct ConfigCopy {
  ConfigVerdict verdict = ConfigVerdict::kEmpty;
  bool checked = false;  // the chain check follows the record; an earlier chainprep wrote none
};

// Copies the file line by line: a line ends at CR LF, at LF or at a CR alone, as in every
// text the programs read, and every line end is written as CR LF (a character of code 26
// ends the file). A last line without
// a line end is left open, so what is written next continues it. The line that records the
// chain is followed by the chain check. Read and write failures are a Failure, with `stage`
// telling which of the two files it was; on return it is kWritingSvf. Says whether the copy
// can load anything.
ConfigCopy CopyConfiguration(TextReader& config, TextWriter& svf, Stage& stage);

}  // namespace zentar::scanload
