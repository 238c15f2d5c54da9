// Shared by the tests of PASS 7 to 11: a working directory of their own and a state
// whose MemoryImage the test fills, so the passes run without PASS 1 to 6.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assembler/state.h"
#include "tests/support/test_support.h"

namespace zentar::assembler {

class MemoryFilesTest : public test_support::WorkingDirectoryTest {
 protected:
  void SetUp() override {
    WorkingDirectoryTest::SetUp();
    state_.sourceName = "prog.zas";
    state_.baseName = "prog";
    DeriveOutputNames(state_);
    state_.timestamp = "07Mar2024-14:03:59";
    state_.stage = Stage::Cleanup;
  }

  void Put(std::size_t address, const std::string& word) { state_.memoryImage.at(address) = word; }
  void Write(const std::string& name, const std::string& bytes) {
    test_support::WriteFile(dir_ / name, bytes);
  }
  std::string Read(const std::string& name) { return test_support::ReadFile(dir_ / name); }
  bool Exists(const std::string& name) { return std::filesystem::exists(dir_ / name); }

  // The lines of a file written by the assembler; every line must end with CR LF.
  std::vector<std::string> Lines(const std::string& name) {
    const std::string bytes = Read(name);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t end = bytes.find("\r\n", start);
      if (end == std::string::npos) {
        ADD_FAILURE() << name << " has a line without CR LF at its end";
        lines.push_back(bytes.substr(start));
        break;
      }
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  AssemblerState state_;
};

}  // namespace zentar::assembler
