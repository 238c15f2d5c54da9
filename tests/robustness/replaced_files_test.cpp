// Files that a run replaces: an earlier file keeps its permissions, and where no rename
// can put the new one in place (a file mounted on its own, a folder the user may not
// write) it is written in place; a last step that fails leaves no temporary.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/robustness/program_runs.h"
#include "tests/support/running_program.h"

namespace zentar::robustness {

namespace {

// The programs that replace a file of a name the user chose or that already exists.
std::vector<ProgramRun> ReplacingRuns() {
  return {{"chainprep", {}, "1 0 0\n", "scanload.cnf"},
          {"scanload", {"demo.hex", "demo.svf"}, "", "demo.svf"},
          {"zendis", {"-o", "back.zas", "demo.hex"}, "", "back.zas"}};
}

// What `run` writes when nothing stands in its way.
std::string SoloOutput(const Files& inputs, const ProgramRun& run) {
  test_support::TempDir alone;
  WriteFiles(alone.path(), inputs);
  const auto result = test_support::Run(test_support::ProgramPath(run.program), run.arguments,
                                        alone.path(), run.typed);
  EXPECT_EQ(result.exitStatus, 0) << result.output << result.errors;
  return test_support::ReadFile(alone / run.output);
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::string ShellCommand(const ProgramRun& run) {
  std::string command = ShellQuoted(test_support::ProgramPath(run.program));
  for (const std::string& argument : run.arguments)
    command.append(" ").append(ShellQuoted(argument));
  return command;
}

TEST(ReplacedFiles, AReplacedFileKeepsItsPermissions) {
  const Files inputs = ChainInputs();
  for (const ProgramRun& run : ReplacingRuns()) {
    SCOPED_TRACE(run.program);
    test_support::TempDir folder;
    WriteFiles(folder.path(), inputs);
    test_support::WriteFile(folder / run.output, "earlier\r\n");
    ::chmod((folder / run.output).c_str(), 0640);
    const auto result = test_support::Run(test_support::ProgramPath(run.program), run.arguments,
                                          folder.path(), run.typed);
    EXPECT_EQ(result.exitStatus, 0) << result.output << result.errors;
    EXPECT_EQ(ModeOf(folder / run.output), 0640u);
  }
}

// `docker run -v cfg:/w/scanload.cnf`: the name is a mount point, which no rename may
// replace (EBUSY).
TEST(ReplacedFiles, AFileMountedOnItsOwnIsWrittenInPlace) {
  test_support::TempDir probe;
  if (Shell("unshare -m true", probe.path()).exitStatus != 0)
    GTEST_SKIP() << "unshare -m is refused here (it needs root), so no file can be mounted";
  const Files inputs = ChainInputs();
  for (const ProgramRun& run : ReplacingRuns()) {
    SCOPED_TRACE(run.program);
    const std::string expected = SoloOutput(inputs, run);
    test_support::TempDir root;
    const fs::path work = root / "work";
    fs::create_directory(work);
    WriteFiles(work, inputs);
    test_support::WriteFile(root / "mounted", "earlier\r\n");
    test_support::WriteFile(work / run.output, "");
    const std::string script = "mount --make-rprivate / && mount --bind ../mounted " +
                               ShellQuoted(run.output) + " && exec " + ShellCommand(run);
    const auto result = test_support::Run(
        "/bin/sh", {"-c", "exec unshare -m sh -c " + ShellQuoted(script)}, work, run.typed);
    EXPECT_EQ(result.exitStatus, 0) << result.output << result.errors;
    EXPECT_NE(result.errors.find(run.output + " is written in place"), std::string::npos)
        << result.errors;
    EXPECT_TRUE(test_support::ReadFile(root / "mounted") == expected) << "not the new file";
    EXPECT_EQ(TemporariesIn(work), std::vector<std::string>{});
  }
}

// The user may write the file but not the folder, so no temporary can be made beside it.
TEST(ReplacedFiles, AWritableFileInAFolderThatMayNotBeWrittenIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs as root only, to run the programs as another user";
  REQUIRE_TOOL("setpriv");
  const Files inputs = ChainInputs();
  for (const ProgramRun& run : ReplacingRuns()) {
    SCOPED_TRACE(run.program);
    const std::string expected = SoloOutput(inputs, run);
    test_support::TempDir folder;
    fs::permissions(folder.path(), fs::perms(0755));
    WriteFiles(folder.path(), inputs);
    test_support::WriteFile(folder / run.output, "earlier\r\n");
    ::chmod((folder / run.output).c_str(), 0666);
    const auto result = test_support::Run(
        "/bin/sh",
        {"-c", "exec setpriv --reuid=65534 --regid=65534 --clear-groups " + ShellCommand(run)},
        folder.path(), run.typed);
    EXPECT_EQ(result.exitStatus, 0) << result.output << result.errors;
    EXPECT_NE(result.errors.find(run.output + " is written in place"), std::string::npos)
        << result.errors;
    EXPECT_TRUE(test_support::ReadFile(folder / run.output) == expected) << "not the new file";
    EXPECT_EQ(ModeOf(folder / run.output), 0666u);
  }
}

// scanload.cnf becomes a folder while chainprep waits for its first answer: the rename
// at the end fails, and the temporary goes with the failure.
TEST(ReplacedFiles, ALastStepThatFailsLeavesNoTemporary) {
  test_support::TempDir folder;
  test_support::WriteFile(folder / "scanload.cnf", "// an earlier configuration\r\n");
  test_support::RunningProgram chainprep(test_support::ProgramPath("chainprep"), {}, folder.path());
  ASSERT_TRUE(chainprep.WaitForOutput("Are you programming:"));
  ASSERT_EQ(TemporariesIn(folder.path()).size(), 1u);
  fs::remove(folder / "scanload.cnf");
  fs::create_directory(folder / "scanload.cnf");
  chainprep.Type("1 0 0\n");
  EXPECT_EQ(chainprep.Wait(), 1);
  EXPECT_TRUE(chainprep.output().ends_with("\r\nFile output error - cannot write scanload.cnf"))
      << chainprep.output();
  EXPECT_EQ(TemporariesIn(folder.path()), std::vector<std::string>{});
}

}  // namespace

}  // namespace zentar::robustness
