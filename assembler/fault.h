// What a check found wrong with a statement. Checks return faults and print nothing;
// the passes print each fault's console block, the analysis turns it into a finding.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentar::assembler {

// Console lines of a message block as the passes print them; an empty text is an
// empty line (every block starts with one).
using ConsoleLines = std::vector<std::string>;

// A message block: an empty line, then the lines.
ConsoleLines Block(std::initializer_list<std::string_view> lines);
// `more` after `lines`.
void Append(ConsoleLines& lines, const ConsoleLines& more);

// The text of a statement a fault is about, which gives its column span.
enum class FaultPlace { Label, Instruction, Operand1, Operand2, Statement };

struct Fault {
  long line = 0;  // the statement's source line
  FaultPlace place = FaultPlace::Statement;
  ConsoleLines console;  // the block the console shows, exactly
  std::string plain;     // what is wrong in plain words, with its hint
  // A name the fault refuses to define (a label, constant or register name): uses of
  // it further down fail only because of this fault.
  std::string refusedName;
};

using Faults = std::vector<Fault>;

// A statement's faults as the checks find them in order.
class Verdict {
 public:
  explicit Verdict(long line) : line_(line) {}
  Fault& Add(FaultPlace place, ConsoleLines console, std::string plain);
  // The last fault refuses to define `name`.
  void RefuseName(std::string name) { faults_.back().refusedName = std::move(name); }
  bool Failed() const { return !faults_.empty(); }
  Faults Take() { return std::move(faults_); }

 private:
  long line_;
  Faults faults_;
};

// Prints the console blocks of `faults` in order.
void PrintFaults(const Faults& faults);

}  // namespace zentar::assembler
