/*
 * Turns a chain description into its one-line record and back. RecordLine writes what it is given
 * without checking it; the limits are enforced in ReadRecordLine, which cuts the line into
 * blank-separated tokens, takes the brackets off the FPGA's and has ReadLength judge each number.
 * One bad token refuses the whole line.
 */
#include "chain/chain_record.h"

namespace zentar::chain {

namespace {

// CR and LF do not count as blanks, so a line must come without its line end.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A decimal length 1 to kLongestInstruction without leading zeros; none otherwise.
std::optional<std::int32_t> ReadLength(std::string_view digits) {
  // Four digits at most keep `value` within 9999; the leading zero test also refuses 0 itself.
  if (digits.empty() || digits.size() > 4 || digits[0] == '0') return std::nullopt;
  std::int32_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > kLongestInstruction) return std::nullopt;
  return value;
}

}  // namespace

std::string RecordLine(const ChainDescription& chain) {
  std::string line(kRecordStart);
  for (std::size_t index = 0; index < chain.lengths.size(); ++index) {
    const std::string length = std::to_string(chain.lengths[index]);
    line += index == chain.fpga ? " [" + length + "]" : " " + length;
  }
  return line;
}

std::optional<ChainDescription> ReadRecordLine(std::string_view line) {
  if (!line.starts_with(kRecordStart)) return std::nullopt;
  line.remove_prefix(kRecordStart.size());
  ChainDescription chain;
  bool fpgaSeen = false;
  for (std::size_t at = 0;;) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) break;
    std::size_t end = at;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    std::string_view token = line.substr(at, end - at);
    at = end;
    const bool fpga = token.size() > 2 && token.front() == '[' && token.back() == ']';
    if (fpga) {
      if (fpgaSeen) return std::nullopt;
      fpgaSeen = true;
      // The count so far is the index this length is about to get: 2 in "8 6 [14] 5".
      chain.fpga = chain.lengths.size();
      token = token.substr(1, token.size() - 2);
    }
    const std::optional<std::int32_t> length = ReadLength(token);
    // One more than a side can hold is enough to tell.
    if (!length || chain.lengths.size() > 2 * std::size_t{kMostDevicesOnASide}) return std::nullopt;
    chain.lengths.push_back(*length);
  }
  // `fpgaSeen` comes first: it guarantees a length at `fpga`, so the unsigned subtraction below
  // cannot wrap.
  if (!fpgaSeen || chain.fpga > std::size_t{kMostDevicesOnASide} ||
      chain.lengths.size() - chain.fpga - 1 > std::size_t{kMostDevicesOnASide})
    return std::nullopt;
  return chain;
}

}  // namespace zentar::chain
