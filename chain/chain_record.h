// The JTAG chain as chainprep records it in scanload.cnf, so that scanload can make every
// SVF player check the board's chain before it loads anything: the instruction-register
// length of each device from TDI to TDO, the FPGA's among them, on one comment line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentar::chain {

// No real chain comes near these; beyond them one typing slip would fill a disk.
inline constexpr std::int32_t kMostDevicesOnASide = 4096;
inline constexpr std::int32_t kLongestInstruction = 4096;

struct ChainDescription {
  std::vector<std::int32_t> lengths;  // from TDI to TDO, each 1 to kLongestInstruction
  std::size_t fpga = 0;               // where the FPGA stands in `lengths`
};

// What every record line starts with. A scanload.cnf of an earlier chainprep has none.
inline constexpr std::string_view kRecordStart =
    "// Chain check, instruction lengths from TDI to TDO:";

// The longest line a record can be: the start, then for each device a blank and at most
// four digits, with two brackets around the FPGA's.
inline constexpr std::size_t kLongestRecordLine =
    kRecordStart.size() + (2 * kMostDevicesOnASide + 1) * 5 + 2;

// The record line of `chain`, without a line end, such as
// "// Chain check, instruction lengths from TDI to TDO: 8 6 [14] 5".
std::string RecordLine(const ChainDescription& chain);

// The chain a line that starts with kRecordStart describes; none when it does not read as
// one (a length out of range, no FPGA or two, too many devices on a side, other text).
std::optional<ChainDescription> ReadRecordLine(std::string_view line);

}  // namespace zentar::chain
