/*
 * Collects the faults found in one statement and prints their console blocks line by line; the
 * quoted part of a line stays a view from Add to PrintFaults, so the statement must outlive its
 * faults.
 */
#include "assembler/fault.h"

#include <utility>

#include "common/console.h"

namespace zentar::assembler {

// Copies the quoted view, so the result stays valid after the statement is gone.
std::string ConsoleLine::Text() const {
  std::string text = head;
  text.append(middle).append(tail);
  return text;
}

ConsoleLines Block(std::initializer_list<ConsoleLine> lines) {
  ConsoleLines block{ConsoleLine()};
  block.insert(block.end(), lines.begin(), lines.end());
  return block;
}

std::vector<std::string> Texts(const ConsoleLines& lines) {
  std::vector<std::string> texts;
  for (const ConsoleLine& line : lines) texts.push_back(line.Text());
  return texts;
}

void Append(ConsoleLines& lines, const ConsoleLines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The returned reference holds only until the next Add, which may move the vector's storage.
Fault& Verdict::Add(FaultPlace place, ConsoleLines console, std::string plain) {
  faults_.push_back({line_, place, std::move(console), std::move(plain), {}});
  return faults_.back();
}

void PrintFaults(const Faults& faults) {
  for (const Fault& fault : faults)
    for (const ConsoleLine& line : fault.console)
      PrintJoinedLine({line.head, line.middle, line.tail});
}

}  // namespace zentar::assembler
