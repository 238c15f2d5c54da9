// Runs every golden case under tests/cases/<program>/<case>/ and compares console
// output, exit status and the files left in the working directory byte for byte.
//
// A case folder holds:
//   args            the arguments, one per line (absent: none)
//   stdin           what is typed at the keyboard (absent: nothing)
//   env             extra environment variables, NAME=VALUE per line
//   in/             files copied into the fresh working directory, exactly
//   in-crlf/        files copied with every LF turned into CR LF
//   expected/stdout         the exact console output, or
//   expected/stdout.crlf    the console output with each LF standing for CR LF
//   expected/stderr         the exact standard error (absent: not compared)
//   expected/same-without-env  (empty) the case runs again without its env: the same
//                           console output, exit status and files, and no standard error
//   expected/exit           the exit status (absent: 0)
//   expected/files/         files that must exist afterwards with exactly these bytes
//   expected/files-crlf/    the same, with each LF standing for CR LF
//   expected/present        names that must exist, contents not compared
// Afterwards the directory must hold exactly the input files (unchanged unless
// expected above), the expected files and the present names; an input file that
// the program removes is listed in expected/removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "tests/support/case_folder.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
namespace test_support = zentar::test_support;
using test_support::CopyCaseInputs;
using test_support::ReadCaseLines;
using test_support::ReadFile;
using test_support::WithCrLf;

namespace {

// Relative names of all regular files below `root`, with their bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& root, bool crlf) {
  std::map<std::string, std::string> files;
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = ReadFile(entry.path());
    files[fs::relative(entry.path(), root).string()] = crlf ? WithCrLf(bytes) : bytes;
  }
  return files;
}

class GoldenCase : public testing::Test {
 public:
  GoldenCase(std::string program, fs::path folder)
      : program_(std::move(program)), folder_(std::move(folder)) {}

  void TestBody() override {
    RunAndCompare(true);
    if (fs::exists(folder_ / "expected" / "same-without-env")) {
      SCOPED_TRACE("run without the env file");
      RunAndCompare(false);
    }
  }

 private:
  void RunAndCompare(bool withEnvironment) {
    test_support::TempDir work;
    CopyCaseInputs(folder_, work.path());
    std::map<std::string, std::string> inputs = FilesBelow(folder_ / "in", false);
    inputs.merge(FilesBelow(folder_ / "in-crlf", true));

    std::map<std::string, std::string> environment;
    for (const std::string& line :
         withEnvironment ? ReadCaseLines(folder_ / "env") : std::vector<std::string>{}) {
      const auto equals = line.find('=');
      environment[line.substr(0, equals)] =
          equals == std::string::npos ? "" : line.substr(equals + 1);
    }
    const std::string input = fs::exists(folder_ / "stdin") ? ReadFile(folder_ / "stdin") : "";
    const auto result =
        test_support::Run(test_support::ProgramPath(program_), ReadCaseLines(folder_ / "args"),
                          work.path(), input, environment);
    ASSERT_FALSE(result.timedOut) << "the program did not end";

    const fs::path expected = folder_ / "expected";
    if (fs::exists(expected / "stdout")) {
      EXPECT_EQ(result.output, ReadFile(expected / "stdout"));
    } else if (fs::exists(expected / "stdout.crlf")) {
      EXPECT_EQ(result.output, WithCrLf(ReadFile(expected / "stdout.crlf")));
    } else {
      ADD_FAILURE() << "the case has no expected/stdout";
    }
    if (!withEnvironment) {
      EXPECT_EQ(result.errors, "") << "standard error";
    } else if (fs::exists(expected / "stderr")) {
      EXPECT_EQ(result.errors, ReadFile(expected / "stderr")) << "standard error";
    }
    const auto exitLines = ReadCaseLines(expected / "exit");
    EXPECT_EQ(result.exitStatus, exitLines.empty() ? 0 : std::stoi(exitLines[0]));

    std::map<std::string, std::string> wanted = FilesBelow(expected / "files", false);
    wanted.merge(FilesBelow(expected / "files-crlf", true));
    const auto removed = ReadCaseLines(expected / "removed");
    for (const auto& [name, bytes] : inputs)
      if (!wanted.count(name) && std::find(removed.begin(), removed.end(), name) == removed.end())
        wanted[name] = bytes;
    const auto present = ReadCaseLines(expected / "present");

    std::set<std::string> seen;
    for (const auto& [name, bytes] : FilesBelow(work.path(), false)) {
      seen.insert(name);
      if (std::find(present.begin(), present.end(), name) != present.end()) continue;
      const auto match = wanted.find(name);
      if (match == wanted.end()) {
        ADD_FAILURE() << "unexpected file left behind: " << name;
        continue;
      }
      EXPECT_EQ(bytes, match->second) << "contents of " << name;
    }
    for (const auto& [name, bytes] : wanted)
      EXPECT_TRUE(seen.count(name)) << "missing file: " << name;
    for (const std::string& name : present)
      EXPECT_TRUE(seen.count(name)) << "missing file: " << name;
  }

  std::string program_;
  fs::path folder_;
};

fs::path CasesRoot() { return test_support::SourceRoot() / "tests" / "cases"; }

// `folder` is tests/cases/<program>/<case>; the test is named <program>.<case>.
void RegisterGoldenCase(const fs::path& folder) {
  const std::string program = folder.parent_path().filename().string();
  // gtest filters read "-" as "except", so the test names use "_" instead.
  std::string name = folder.filename().string();
  std::replace(name.begin(), name.end(), '-', '_');
  testing::RegisterTest(program.c_str(), name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                        [=]() -> testing::Test* { return new GoldenCase(program, folder); });
}

void RegisterAllGoldenCases() {
  std::vector<fs::path> folders;
  for (const auto& program : fs::directory_iterator(CasesRoot()))
    if (program.is_directory())
      for (const auto& folder : fs::directory_iterator(program.path()))
        if (folder.is_directory()) folders.push_back(folder.path());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) RegisterGoldenCase(folder);
}

}  // namespace

// golden_tests [<program>/<case>] [gtest flags]: one case, or every case when none is
// named. A case that does not exist, or a filter that leaves nothing to run, fails the
// run: a stale test name must never pass.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc > 2) {
    std::cerr << "usage: golden_tests [<program>/<case>] [gtest flags]\n";
    return 2;
  }
  if (argc == 2) {
    const fs::path folder = CasesRoot() / argv[1];
    if (!fs::is_directory(folder / "expected")) {
      std::cerr << "golden_tests: no case folder " << folder.string() << "\n";
      return 1;
    }
    RegisterGoldenCase(folder);
  } else {
    RegisterAllGoldenCases();
  }
  const int status = RUN_ALL_TESTS();
  if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::cerr << "golden_tests: no golden case matches, nothing was run\n";
    return 1;
  }
  return status;
}
