#include "scanload/conversion.h"

#include <sys/stat.h>
#include <optional>

#include "common/console.h"
#include "common/failure.h"
#include "common/text_reader.h"
#include "common/text_writer.h"
#include "scanload/config_copy.h"
#include "scanload/image_words.h"
#include "scanload/intro.h"
#include "scanload/load_vector.h"

namespace zentar::scanload {

namespace {

constexpr char kConfigName[] = "scanload.cnf";

bool SameFile(const std::string& one, const std::string& other) {
  struct stat first {};
  struct stat second {};
  return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// False when scanload.cnf could not be read; write failures are a Failure.
bool WriteSvf(const ImageWords& image, TextReader& config, TextWriter& svf) {
  svf.WriteLine("//***** Start SVF configuration from scanload.cnf configuration file *****");
  if (!CopyConfiguration(config, svf)) return false;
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

}  // namespace

int RunScanload(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) {
    intro();
    return 0;
  }
  PrintBanner();
  const std::string& imageName = arguments[0];
  const std::string& svfName = arguments[1];

  std::optional<TextReader> image;
  try {
    image.emplace(imageName);
  } catch (const Failure&) {
    PrintText("File input error - cannot open " + imageName);
    return 1;
  }
  // Creating the SVF file empties it: it must not be a file that is still to be read.
  if (SameFile(svfName, imageName) || SameFile(svfName, kConfigName)) {
    PrintText("File output error - cannot open " + svfName + ": it is also an input file");
    return 1;
  }
  std::optional<TextWriter> svf;
  try {
    svf.emplace(svfName, Unfinished::KeptIfEmpty);
  } catch (const Failure&) {
    PrintText("File output error - cannot open " + svfName);
    return 1;
  }
  std::optional<TextReader> config;
  try {
    config.emplace(kConfigName);
  } catch (const Failure&) {
    PrintText("File input error - cannot open scanload.cnf.  Please run chainprep before use");
    return 1;
  }

  ImageWords words;
  try {
    words = ReadImageWords(*image);
  } catch (const Failure&) {
    PrintText("File input error - cannot read " + imageName);
    return 1;
  }
  if (words.bad) {
    PrintText("File input error - word " + std::to_string(words.bad->number) + " of " + imageName +
              " is not a 5-digit instruction word: " + words.bad->shown);
    return 1;
  }

  std::string failure;
  try {
    if (WriteSvf(words, *config, *svf)) return 0;
    failure = "File input error - cannot read scanload.cnf";
  } catch (const Failure&) {
    failure = "File output error - cannot write " + svfName;
  }
  // A half-written SVF file is emptied, so that it cannot load part of a program.
  svf.reset();
  try {
    TextWriter(svfName).Close();
  } catch (const Failure&) {
    // Nothing more can be done; the message below reports the failure all the same.
  }
  PrintText(failure);
  return 1;
}

}  // namespace zentar::scanload
