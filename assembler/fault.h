// What a check found wrong with a statement. Checks return faults and print nothing;
// the passes print each fault's console block, the analysis turns it into a finding.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentar::assembler {

// One console line. A text of the statement, which may be megabytes long, goes in as
// `middle`, a view printed from where it stands and never copied: a fault is printed
// while its statement is at hand.
struct ConsoleLine {
  ConsoleLine(std::string text = {}) : head(std::move(text)) {}  // NOLINT: a line is its text
  ConsoleLine(const char* text) : head(text) {}                  // NOLINT
  ConsoleLine(std::string_view text) : head(text) {}             // NOLINT
  ConsoleLine(std::string before, std::string_view quoted, std::string after = {})
      : head(std::move(before)), middle(quoted), tail(std::move(after)) {}
  std::string head;
  std::string_view middle;
  std::string tail;
  std::string Text() const;
};

// Console lines of a message block as the passes print them; an empty line is an empty
// text (every block starts with one).
using ConsoleLines = std::vector<ConsoleLine>;

// A message block: an empty line, then the lines.
ConsoleLines Block(std::initializer_list<ConsoleLine> lines);
// `more` after `lines`.
void Append(ConsoleLines& lines, const ConsoleLines& more);
// The lines as texts, for comparing.
std::vector<std::string> Texts(const ConsoleLines& lines);

// The text of a statement a fault is about, which gives its column span.
enum class FaultPlace { Label, Instruction, Operand1, Operand2, Statement };

struct Fault {
  long line = 0;  // the statement's source line
  FaultPlace place = FaultPlace::Statement;
  ConsoleLines console;  // the block the console shows, exactly
  std::string plain;     // what is wrong in plain words, with its hint
  // A name the fault refuses to define (a label, constant or register name): uses of
  // it further down fail only because of this fault. A view into the statement.
  std::string_view refusedName;
};

using Faults = std::vector<Fault>;

// A statement's faults as the checks find them in order.
class Verdict {
 public:
  explicit Verdict(long line) : line_(line) {}
  Fault& Add(FaultPlace place, ConsoleLines console, std::string plain);
  // The last fault refuses to define `name`.
  void RefuseName(std::string_view name) { faults_.back().refusedName = name; }
  bool Failed() const { return !faults_.empty(); }
  Faults Take() { return std::move(faults_); }

 private:
  long line_;
  Faults faults_;
};

// Prints the console blocks of `faults` in order.
void PrintFaults(const Faults& faults);

}  // namespace zentar::assembler
