// Test helpers for running zentar on a source in a fresh directory and reading its results.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace zentar_run {

using Lines = std::vector<std::string>;

using test_support::CrLfLines;

// Source text whose lines end with CR LF.
inline std::string Source(const Lines& lines) { return CrLfLines(lines); }

struct Outcome {
  test_support::RunResult run;
  test_support::TempDir dir;
  std::string File(const std::string& name) const { return test_support::ReadFile(dir / name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
};

// Writes prog.zas and runs "zentar prog" in a new directory; with the example templates
// beside it, a correct source runs to success.
inline void RunOn(Outcome& outcome, const std::string& sourceBytes, bool withTemplates = false) {
  test_support::WriteFile(outcome.dir / "prog.zas", sourceBytes);
  if (withTemplates)
    for (const char* name : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
      std::filesystem::copy_file(test_support::SourceRoot() / "examples" / name,
                                 outcome.dir / name);
  outcome.run =
      test_support::Run(test_support::ProgramPath("zentar"), {"prog"}, outcome.dir.path());
}

// The console text after `from` up to (not including) `to`, or to the end when `to` is
// absent; empty with a marker when `from` is missing.
inline std::string Between(const std::string& output, std::string_view from,
                           std::string_view to = {}) {
  const auto start = output.find(from);
  if (start == std::string::npos) return "<missing: " + std::string(from) + ">";
  const auto begin = start + from.size();
  const auto end = to.empty() ? std::string::npos : output.find(to, begin);
  return output.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

constexpr std::string_view kPass1Title = "PASS 1 - Reading input ZAS file\r\n\r\n";
constexpr std::string_view kPass2Title = "\r\nPASS 2 - Testing Instructions\r\n\r\n";
constexpr std::string_view kPass3Title = "\r\nPASS 3 - Resolving addresses and line labels\r\n\r\n";
constexpr std::string_view kPass4Start = "\r\nPASS 4 - ";

// The closing lines after an error in the source.
inline Lines Closing() { return {"", "Please correct and try again.", "", "ZENTAR complete.", ""}; }

// Field lines of "pass1.dat" / "pass2.dat" records.
inline Lines StatementRecord(const std::string& label, const std::string& instruction,
                             const std::string& operand1, const std::string& operand2,
                             const std::string& comment) {
  return {"      LABEL-" + label, "INSTRUCTION-" + instruction, "   OPERAND1-" + operand1,
          "   OPERAND2-" + operand2, "    COMMENT-" + comment};
}

// Field lines of a "pass3.dat" record.
inline Lines PlacedRecord(const std::string& address, const std::string& label,
                          const std::string& instruction, const std::string& operand1,
                          const std::string& operand2, const std::string& comment) {
  Lines record = {"    ADDRESS-" + address};
  for (std::string& line : StatementRecord(label, instruction, operand1, operand2, comment))
    record.push_back(std::move(line));
  return record;
}

inline Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace zentar_run

}  // namespace zentar::assembler
