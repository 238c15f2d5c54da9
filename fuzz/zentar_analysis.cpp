// A source checked by the analysis and assembled by the passes: when the run succeeds the
// analysis finds no error, and when the passes stop at an error the analysis names an
// error on that line too.
#include <cstdint>
#include <string>

#include "assembler/analysis.h"
#include "assembler/driver.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace zentar::fuzz;
using zentar::assembler::Severity;

const std::string& Templates(const char* name) {
  static const std::string coe = ReadSourceTreeFile("examples/ROM_form.coe");
  static const std::string vhd = ReadSourceTreeFile("examples/ROM_form.vhd");
  static const std::string v = ReadSourceTreeFile("examples/ROM_form.v");
  const std::string_view wanted = name;
  return wanted == "ROM_form.coe" ? coe : wanted == "ROM_form.vhd" ? vhd : v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterCleanFolder();
  const std::string source(AsText(data, size));
  WriteWholeFile("fz.zas", source);
  for (const char* name : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
    WriteWholeFile(name, Templates(name));

  zentar::assembler::FirstSourceError first;
  const int status = zentar::assembler::RunAssembler("fz", &first);
  const zentar::assembler::Analysis analysis = zentar::assembler::Analyse(source);
  bool anyError = false;
  bool errorOnTheLine = false;
  for (const auto& finding : analysis.findings) {
    if (finding.severity != Severity::Error) continue;
    anyError = true;
    if (finding.span.line == first.line) errorOnTheLine = true;
    FUZZ_CHECK(finding.span.line > 0 && finding.span.column > 0);
    FUZZ_CHECK(finding.span.endColumn >= finding.span.column);
  }
  if (status == 0) FUZZ_CHECK(!anyError);
  if (first.line > 0) FUZZ_CHECK(errorOnTheLine);
  return 0;
}
