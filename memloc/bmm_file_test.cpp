#include "memloc/bmm_file.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

TEST(BmmFile, WritesTheFiveLinesWithCrLf) {
  test_support::TempDir dir;
  const std::string path = (dir / "prog.bmm").string();
  test_support::WriteFile(path, "an older map that is longer than the new one\r\n");
  WriteBmmFile(path, {"prog_rom/ram_1024_x_18", "X0Y3"});
  // The space name keeps the directory part of the BMM name.
  EXPECT_EQ(test_support::ReadFile(path),
            "ADDRESS_SPACE " + path.substr(0, path.size() - 4) +
                "_nimblet_rom RAMB18 INDEX_ADDRESSING [0x00000000:0x000003FF]\r\n"
                "     BUS_BLOCK\r\n"
                "     prog_rom/ram_1024_x_18 [17:0] PLACED = X0Y3;\r\n"
                "     END_BUS_BLOCK;\r\n"
                "END_ADDRESS_SPACE;\r\n");
}

TEST(BmmFile, SpaceNameDropsOnlyTheLastFourCharacters) {
  EXPECT_EQ(SpaceName("prog.bmm"), "prog_nimblet_rom");
  EXPECT_EQ(SpaceName("prog.txt.bmm"), "prog.txt_nimblet_rom");
  EXPECT_EQ(SpaceName("work/prog.bmm"), "work/prog_nimblet_rom");
}

}  // namespace
