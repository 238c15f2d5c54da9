#include "scanload/conversion.h"

#include <cstdio>
#include <new>

#include "common/console.h"
#include "common/exit_status.h"
#include "common/failure.h"
#include "common/files.h"
#include "common/memory_reserve.h"
#include "common/run_guard.h"
#include "common/text_reader.h"
#include "common/text_writer.h"
#include "scanload/config_copy.h"
#include "scanload/image_words.h"
#include "scanload/intro.h"
#include "scanload/load_vector.h"
#include "scanload/stage.h"

namespace zentar::scanload {

namespace {

constexpr char kConfigName[] = "scanload.cnf";

// What the failure handler needs to know of a run.
struct Conversion {
  std::string imageName;
  std::string svfName;
  Stage stage = Stage::kOpeningImage;
};

// The refusal of a scanload.cnf that would load nothing; empty when it is usable.
std::string_view ConfigRefusal(ConfigVerdict verdict) {
  switch (verdict) {
    case ConfigVerdict::kEmpty:
      return "File input error - scanload.cnf is empty.  Please run chainprep before use";
    case ConfigVerdict::kNoSir:
      return "File input error - scanload.cnf has no SIR statement.  Please run chainprep before "
             "use";
    case ConfigVerdict::kBadRecord:
      return "File input error - the chain check line of scanload.cnf is damaged or repeated.  "
             "Please run chainprep before use";
    case ConfigVerdict::kUsable:
      break;
  }
  return {};
}

// False, after the refusal, when scanload.cnf would load nothing: the SVF file is then
// left unfinished, so that it does not appear.
bool WriteSvf(const ImageWords& image, TextReader& config, TextWriter& svf, Stage& stage) {
  stage = Stage::kWritingSvf;
  svf.WriteLine("//***** Start SVF configuration from scanload.cnf configuration file *****");
  const ConfigCopy copy = CopyConfiguration(config, svf, stage);
  const std::string_view refusal = ConfigRefusal(copy.verdict);
  if (!refusal.empty()) {
    PrintText(refusal);
    return false;
  }
  // A scanload.cnf of an earlier chainprep does not record the chain: it still loads.
  if (!copy.checked) {
    std::fputs(
        "scanload: scanload.cnf records no chain (an earlier chainprep wrote it), so the SVF "
        "file loads without the chain check; run chainprep again to add it\r\n",
        stderr);
    std::fflush(stderr);
  }
  svf.WriteLine("//***** End SVF configuration from scanload.cnf configuration file *****");
  int address = 0;
  for (const std::string& word : image.words) {
    for (const bool odd : {false, true}) {
      if (address < kLoadAddresses) svf.WriteLine(SdrLine(address, loadValue(word, odd)));
      ++address;
    }
  }
  svf.WriteLine(
      "//Loading device with 'byapss' instruction.  This shall release the internal reset on "
      "Nimblet");
  svf.WriteLine("SIR 14 TDI (3FFF) SMASK (3FFF) ;");
  svf.Close();
  return true;
}

// Steps 2 to 11 for two arguments; returns the exit status of a run without a failure.
int Convert(Conversion& run) {
  PrintBanner();
  run.stage = Stage::kOpeningImage;
  TextReader image(run.imageName);
  // The SVF file must not take the place of a file that is still to be read.
  if (IsSameFile(run.svfName, run.imageName) || IsSameFile(run.svfName, kConfigName)) {
    PrintText("File output error - cannot open " + run.svfName + ": it is also an input file");
    return exit_status::kFailure;
  }
  run.stage = Stage::kOpeningSvf;
  // No file has an empty name; found out only at the end, it would cost the whole run.
  if (run.svfName.empty()) throw Failure{failure::kBadFileName};
  const RunGuard guard({FolderOf(run.svfName)}, "scanload");
  TextWriter svf(run.svfName);
  run.stage = Stage::kOpeningConfig;
  TextReader config(kConfigName);

  run.stage = Stage::kReadingImage;
  const ImageWords words = ReadImageWords(image);
  if (words.bad) {
    PrintText("File input error - word " + std::to_string(words.bad->number) + " of " +
              run.imageName + " is not a 5-digit instruction word: " + words.bad->shown);
    return exit_status::kFailure;
  }
  // An image that loads nothing (one PASS 11 could not write, say) or loses words is no load.
  if (words.words.empty() || words.tooMany) {
    PrintText("File input error - " + run.imageName + " holds " +
              (words.tooMany ? "more than " + std::to_string(kImageWords) : std::string("no")) +
              " instruction words");
    return exit_status::kFailure;
  }
  return WriteSvf(words, config, svf, run.stage) ? exit_status::kSuccess : exit_status::kFailure;
}

int EndAfterFailure(const Conversion& run, int failureNumber) {
  if (failureNumber == failure::kOutOfMemory) {
    PrintText("Error - out of memory");
  } else {
    switch (run.stage) {
      case Stage::kOpeningImage:
        PrintText("File input error - cannot open " + run.imageName);
        break;
      case Stage::kOpeningSvf:
        PrintText("File output error - cannot open " + run.svfName);
        break;
      case Stage::kOpeningConfig:
        PrintText("File input error - cannot open scanload.cnf.  Please run chainprep before use");
        break;
      case Stage::kReadingImage:
        PrintText("File input error - cannot read " + run.imageName);
        break;
      case Stage::kReadingConfig:
        PrintText("File input error - cannot read scanload.cnf");
        break;
      case Stage::kWritingSvf:
        PrintText("File output error - cannot write " + run.svfName);
        break;
    }
  }
  return exit_status::kFailure;
}

}  // namespace

int RunScanload(int argc, char* argv[]) {
  Conversion run;
  if (!KeepMemoryReserve()) return EndAfterFailure(run, failure::kOutOfMemory);
  // Every file or memory failure reaches the one handler. By then the new SVF file is
  // gone again, and an earlier one is as it was.
  try {
    PrepareProcess();
    if (argc != 3) {
      intro();
      return exit_status::kSuccess;
    }
    run.imageName = argv[1];
    run.svfName = argv[2];
    return Convert(run);
  } catch (const Failure& failed) {
    return EndAfterFailure(run, failed.number);
  } catch (const std::bad_alloc&) {
    return EndAfterFailure(run, failure::kOutOfMemory);
  }
}

}  // namespace zentar::scanload
