#include "memloc/bmm_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

#include "common/failure.h"

#include "tests/support/test_support.h"

namespace zentar::memloc {

namespace {

TEST(BmmFile, WritesTheFiveLinesWithCrLf) {
  test_support::TempDir dir;
  const std::string path = (dir / "prog.bmm").string();
  test_support::WriteFile(path, "an older map that is longer than the new one\r\n");
  WriteBmmFile(path, {"prog_rom/ram_1024_x_18", "X0Y3"});
  // The path's folders stay out of the space name.
  EXPECT_EQ(test_support::ReadFile(path),
            "ADDRESS_SPACE prog_nimblet_rom RAMB18 INDEX_ADDRESSING [0x00000000:0x000003FF]\r\n"
            "     BUS_BLOCK\r\n"
            "     prog_rom/ram_1024_x_18 [17:0] PLACED = X0Y3;\r\n"
            "     END_BUS_BLOCK;\r\n"
            "END_ADDRESS_SPACE;\r\n");
}

// A write that fails part-way (here the file-size limit of a child process) leaves no
// map behind that the memory-update tool could take for a whole one.
TEST(BmmFile, AMapCutShortIsRemoved) {
  test_support::TempDir dir;
  const std::string path = (dir / "prog.bmm").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteBmmFile(path, {std::string(300, 'n'), "X0Y3"});
    } catch (const Failure& failed) {
      ::_exit(failed.number);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), failure::kDiskFull);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(BmmFile, SpaceNameIsTheProgramNameWithoutFoldersOrExtension) {
  const struct {
    const char* bmmName;
    const char* spaceName;
  } cases[] = {
      {"prog.bmm", "prog_nimblet_rom"},
      {"prog.txt.bmm", "prog.txt_nimblet_rom"},  // only the last four characters go
      {"work/prog.bmm", "prog_nimblet_rom"},
      {"../out/prog.bmm", "prog_nimblet_rom"},
      {"/abs/a.b/prog.bmm", "prog_nimblet_rom"},
      {"out/.bmm", "_nimblet_rom"},
  };
  for (const auto& test : cases) EXPECT_EQ(SpaceName(test.bmmName), test.spaceName) << test.bmmName;
}

}  // namespace

}  // namespace zentar::memloc
