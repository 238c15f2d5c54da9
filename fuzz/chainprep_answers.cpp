// chainprep on a stream of typed answers. A run that succeeds must write a scanload.cnf
// whose bypass statements agree with the chain it describes: as many DR bits as devices on
// each side of the FPGA, as many IR bits as their instruction lengths add up to; and whose
// one chain record lists the same lengths in device order, the FPGA's at its place.
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "chain/chain_record.h"
#include "chainprep/driver.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace zentar::fuzz;

// Numbers of five digits or more only make longer runs of one digit, which the unit tests
// cover; here they would make such inputs take seconds each.
bool HasHugeNumber(std::string_view typed) {
  std::size_t digits = 0;
  for (char c : typed) {
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits > 4) return true;
  }
  return false;
}

std::string MaskDigits(long bits) {
  std::string digits;
  if (bits % 4 != 0) digits += "0137"[bits % 4];
  digits.append(static_cast<std::size_t>(bits / 4), 'F');
  return digits;
}

std::string Statement(const char* keyword, long bits, bool instruction) {
  if (bits == 0) return std::string(keyword) + " 0;";
  const std::string mask = MaskDigits(bits);
  const std::string tdi =
      instruction ? mask : std::string(static_cast<std::size_t>((bits + 3) / 4), '0');
  return std::string(keyword) + " " + std::to_string(bits) + " TDI(" + tdi + ") SMASK (" + mask +
         ");";
}

// The number in `line` after `head` and before `tail`; -1 when the line is not of that form.
long NumberBetween(std::string_view line, std::string_view head, std::string_view tail) {
  if (!line.starts_with(head) || !line.ends_with(tail) || line.size() <= head.size() + tail.size())
    return -1;
  const std::string_view digits = line.substr(head.size(), line.size() - head.size() - tail.size());
  if (digits.find_first_not_of("0123456789") != digits.npos || digits.size() > 9) return -1;
  return std::stol(std::string(digits));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed = AsText(data, size);
  if (HasHugeNumber(typed)) return -1;
  EnterCleanFolder();
  std::istringstream keyboard{std::string(typed)};
  const int status = zentar::chainprep::RunChainprep(keyboard);
  FUZZ_CHECK(status == 0 || status == 1);
  if (status != 0) return 0;

  const std::string config = ReadWholeFile("scanload.cnf");
  std::vector<std::string_view> lines;
  FUZZ_CHECK(SplitCrLfLines(config, lines));
  long before = -1, after = -1;
  std::map<long, long> lengths;  // device number to instruction length
  long fpga = -1;
  std::map<std::string, std::string> statements;
  std::optional<zentar::chain::ChainDescription> recorded;
  int records = 0;
  for (std::string_view line : lines) {
    if (line.starts_with(zentar::chain::kRecordStart)) {
      ++records;
      recorded = zentar::chain::ReadRecordLine(line);
      FUZZ_CHECK(recorded.has_value() && statements.empty());  // before the bypass statements
    }
    if (const long n = NumberBetween(line, "// ", " Devices the before Nimblet FPGA"); n >= 0)
      before = n;
    if (const long n = NumberBetween(line, "// ", " Devices after Nimblet FPGA"); n >= 0) after = n;
    if (const long n =
            NumberBetween(line, "// *** Device number ", " is the FPGA with Nimblet II *** ");
        n >= 0)
      fpga = n;
    if (line.starts_with("// IR of device ")) {
      const auto is = line.find(" is ");
      FUZZ_CHECK(is != line.npos);
      const long device = NumberBetween(line.substr(0, is + 1), "// IR of device ", " ");
      const long length = NumberBetween(line.substr(is), " is ", "");
      FUZZ_CHECK(device >= 1 && length >= 1 && lengths.count(device) == 0);
      lengths[device] = length;
    }
    for (const char* keyword : {"TDR ", "TIR ", "HDR ", "HIR "})
      if (line.starts_with(keyword)) statements[keyword] = line;
  }
  FUZZ_CHECK(before >= 0 && after >= 0 && fpga == before + 1);
  FUZZ_CHECK(lengths.size() == static_cast<std::size_t>(before + after));
  long irBefore = 0, irAfter = 0;
  for (const auto& [device, length] : lengths) {
    FUZZ_CHECK(device != fpga && device <= before + after + 1);
    (device < fpga ? irBefore : irAfter) += length;
  }
  // The record lists every device in order, the FPGA (of a menu length) at its place.
  FUZZ_CHECK(records == 1);
  FUZZ_CHECK(recorded->lengths.size() == lengths.size() + 1 &&
             recorded->fpga == static_cast<std::size_t>(before));
  const std::int32_t fpgaLength = recorded->lengths[recorded->fpga];
  FUZZ_CHECK(fpgaLength == 6 || fpgaLength == 10 || fpgaLength == 14);
  std::size_t place = 0;
  for (const auto& [device, length] : lengths) {
    if (place == recorded->fpga) ++place;
    FUZZ_CHECK(recorded->lengths[place++] == length);
  }
  FUZZ_CHECK(statements["TDR "] == Statement("TDR", before, false));
  FUZZ_CHECK(statements["TIR "] == Statement("TIR", irBefore, true));
  FUZZ_CHECK(statements["HDR "] == Statement("HDR", after, false));
  FUZZ_CHECK(statements["HIR "] == Statement("HIR", irAfter, true));
  return 0;
}
