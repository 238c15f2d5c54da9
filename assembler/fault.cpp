#include "assembler/fault.h"

#include <utility>

#include "common/console.h"

namespace zentar::assembler {

ConsoleLines Block(std::initializer_list<std::string_view> lines) {
  ConsoleLines block{std::string()};
  for (std::string_view line : lines) block.emplace_back(line);
  return block;
}

void Append(ConsoleLines& lines, const ConsoleLines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

Fault& Verdict::Add(FaultPlace place, ConsoleLines console, std::string plain) {
  faults_.push_back({line_, place, std::move(console), std::move(plain), {}});
  return faults_.back();
}

void PrintFaults(const Faults& faults) {
  for (const Fault& fault : faults)
    for (const std::string& line : fault.console) PrintLine(line);
}

}  // namespace zentar::assembler
