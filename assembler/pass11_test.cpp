/*
 * Runs the pass on a prepared memory image and reads back the three files it writes. One test
 * checks the console text, one samples addresses at the edges of the image, and one compares whole
 * files byte by byte, line ends included.
 */
#include "assembler/pass11.h"

#include <gtest/gtest.h>

#include "assembler/memory_files_fixture.h"

namespace zentar::assembler {

namespace {

using Pass11Test = MemoryFilesTest;

std::string RunCapturingConsole(AssemblerState& state) {
  return test_support::CaptureConsole([&] { RunPass11(state); });
}

TEST_F(Pass11Test, ConsoleNamesTheThreeFiles) {
  EXPECT_EQ(RunCapturingConsole(state_),
            "PASS 11 - Writing memory definition files\r\n"
            "           prog.hex\r\n"
            "           prog.dec\r\n"
            "           prog.mem\r\n"
            "\r\n");
}

// The words stand at the first and last address and around the middle, with zero neighbours, so a
// shifted or reversed order shows up.
TEST_F(Pass11Test, EveryAddressInOrderInAllThreeForms) {
  Put(0x000, "2A000");
  Put(0x001, "3FFFF");
  Put(0x200, "0000A");
  Put(0x3FF, "34000");
  RunCapturingConsole(state_);
  const auto hex = Lines("prog.hex");
  const auto dec = Lines("prog.dec");
  const auto mem = Lines("prog.mem");
  ASSERT_EQ(hex.size(), 1024u);
  ASSERT_EQ(dec.size(), 1024u);
  // The memory file has one line more, its start address, so address a stands on line a + 1.
  ASSERT_EQ(mem.size(), 1025u);
  EXPECT_EQ(mem[0], "@00000000");
  const struct {
    std::size_t address;
    const char* word;
    const char* decimal;
  } expected[] = {{0x000, "2A000", " 172032 "}, {0x001, "3FFFF", " 262143 "},
                  {0x002, "00000", " 0 "},      {0x1FF, "00000", " 0 "},
                  {0x200, "0000A", " 10 "},     {0x3FE, "00000", " 0 "},
                  {0x3FF, "34000", " 212992 "}};
  for (const auto& e : expected) {
    EXPECT_EQ(hex[e.address], e.word) << e.address;
    EXPECT_EQ(mem[e.address + 1], e.word) << e.address;
    EXPECT_EQ(dec[e.address], e.decimal) << e.address;
  }
}

// Unused addresses are written too: a program without words still gives 1024 of them.
TEST_F(Pass11Test, EmptyProgramGivesFullFiles) {
  RunCapturingConsole(state_);
  std::string hex, dec, mem = "@00000000\r\n";
  for (int a = 0; a < 1024; ++a) {
    hex += "00000\r\n";
    dec += " 0 \r\n";
    mem += "00000\r\n";
  }
  EXPECT_EQ(Read("prog.hex"), hex);
  EXPECT_EQ(Read("prog.dec"), dec);
  EXPECT_EQ(Read("prog.mem"), mem);
}

}  // namespace

}  // namespace zentar::assembler
