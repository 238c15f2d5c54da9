// Runs of every program that writes files, on inputs of a whole chain: for the tests of
// the folders a run writes into, of a closed console and of replaced files.
#pragma once

#include <string>
#include <vector>

#include "tests/robustness/run_checks.h"

namespace zentar::robustness {

struct ProgramRun {
  std::string program;                 // "zentar", ... (ProgramPath)
  std::vector<std::string> arguments;  // names may lead into `../out/`
  std::string typed;                   // standard input
  std::string output;                  // the file it writes, as named in `arguments`
};

// The programs, each writing its file into `folder` (a path from the working folder,
// "." or "../out", say).
inline std::vector<ProgramRun> RunsWritingInto(const std::string& folder) {
  const std::string at = folder == "." ? "" : folder + "/";
  return {
      {"zentar", {at + "demo"}, "", at + "demo.hex"},
      {"memloc", {at + "demo", "top"}, "1\n", at + "demo.bmm"},
      {"scanload", {"demo.hex", at + "demo.svf"}, "", at + "demo.svf"},
      {"zendis", {"-o", at + "back.zas", "demo.hex"}, "", at + "back.zas"},
  };
}

// The inputs that every run of RunsWritingInto finds in its working folder; zentar
// finds its source where it writes.
inline Files ChainInputs() {
  test_support::TempDir folder;
  Files inputs = Templates();
  inputs["demo.zas"] = test_support::ReadFile(test_support::SourceRoot() / "examples/demo.zas");
  inputs["top.ncd"] = DesignDump("top", 2);
  WriteFiles(folder.path(), inputs);
  const auto assembled =
      test_support::Run(test_support::ProgramPath("zentar"), {"demo"}, folder.path());
  const auto configured =
      test_support::Run(test_support::ProgramPath("chainprep"), {}, folder.path(), "1 0 0\n");
  if (assembled.exitStatus != 0 || configured.exitStatus != 0)
    throw std::runtime_error("the chain's inputs could not be made");
  inputs["demo.hex"] = test_support::ReadFile(folder / "demo.hex");
  inputs["scanload.cnf"] = test_support::ReadFile(folder / "scanload.cnf");
  return inputs;
}

inline std::vector<std::string> TemporariesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".zentar-partial."))
      names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace zentar::robustness
