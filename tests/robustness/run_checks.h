// What the robustness tests share: the programs they run, the files a run leaves, and
// the check that every file under an output's name is whole.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar::robustness {

namespace fs = std::filesystem;

// Names in a folder with their bytes.
using Files = std::map<std::string, std::string>;

inline Files FilesIn(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] =
        entry.is_regular_file() ? test_support::ReadFile(entry.path()) : "<not a file>";
  return files;
}

inline void WriteFiles(const fs::path& folder, const Files& files) {
  for (const auto& [name, bytes] : files) test_support::WriteFile(folder / name, bytes);
}

// The example templates, which a zentar run reads.
inline Files Templates() {
  Files files;
  for (const char* name : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
    files[name] = test_support::ReadFile(test_support::SourceRoot() / "examples" / name);
  return files;
}

// The example program with `extra` more instructions at its start, so that each
// variant assembles to different outputs.
inline std::string DemoVariant(int extra) {
  std::string source = test_support::ReadFile(test_support::SourceRoot() / "examples/demo.zas");
  const std::string start = "ADDRESS 000\n";
  const auto at = source.find(start);
  if (at == std::string::npos) throw std::runtime_error("demo.zas has no ADDRESS 000");
  std::string lines;
  for (int count = 0; count < extra; ++count)
    lines += "        LOAD sF, " + std::to_string(10 + count) + "\n";
  source.insert(at + start.size(), lines);
  return source;
}

// A dump as the NRT stand-in hands it over, with `count` block RAMs named after `design`.
inline std::string DesignDump(const std::string& design, int count) {
  std::string dump = "design \"" + design + "\" small-fpga v3.2 ,\n";
  for (int number = 1; number <= count; ++number) {
    dump += "inst \"" + design + "/u" + std::to_string(number) +
            "/reg\" \"SLICE\", placed SLICE_X1Y" + std::to_string(number) + ", cfg \"\";\n";
    dump += "inst \"" + design + "/u" + std::to_string(number) +
            "/ram\" \"RAMB16\", placed RAMB16_X" + std::to_string(number % 4) + "Y" +
            std::to_string(number) + ", cfg \"\";\n";
  }
  return dump;
}

// `text` as one word of a shell command, whatever it holds.
inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command in `folder`, with the test environment.
inline test_support::RunResult Shell(const std::string& command, const fs::path& folder,
                                     int timeoutSeconds = 300) {
  return test_support::Run("/bin/sh", {"-c", command}, folder, {}, {}, timeoutSeconds);
}

// The files that `command` leaves in a fresh folder holding `inputs`, when nothing stops it.
inline Files CompleteRun(const Files& inputs, const std::string& command) {
  test_support::TempDir folder;
  WriteFiles(folder.path(), inputs);
  const auto run = Shell(command, folder.path());
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  return FilesIn(folder.path());
}

// After a run that may have failed or been stopped: every name is an input as it was,
// or an output with exactly the bytes of a complete run; no temporary is left.
inline void ExpectOnlyWholeFiles(const Files& left, const Files& inputs, const Files& complete,
                                 const std::string& when) {
  for (const auto& [name, bytes] : left) {
    if (const auto input = inputs.find(name); input != inputs.end()) {
      EXPECT_TRUE(bytes == input->second) << when << ": the input " << name << " was changed";
    } else if (const auto output = complete.find(name); output != complete.end()) {
      EXPECT_TRUE(bytes == output->second)
          << when << ": " << name << " is not whole (" << bytes.size() << " of "
          << output->second.size() << " bytes)";
    } else {
      ADD_FAILURE() << when << ": a stray file " << name << " (" << bytes.size() << " bytes)";
    }
  }
  for (const auto& [name, bytes] : inputs)
    EXPECT_TRUE(left.count(name)) << when << ": the input " << name << " was removed";
}

}  // namespace zentar::robustness
