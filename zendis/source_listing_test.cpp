#include "zendis/source_listing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zentar::zendis {

namespace {

using Lines = std::vector<std::string>;
using Words = std::vector<std::uint32_t>;

const Lines kHeader = {
    "; Disassembled by zendis from prog.hex.",
    "; zentar assembles this source back to the same memory image. Cells holding 00000",
    "; are skipped with ADDRESS, except where a JUMP or CALL lands and a single one",
    "; between other words: those read LOAD s0, 00.",
};

Lines WithHeader(const Lines& body) {
  Lines lines = kHeader;
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

// Addresses of the written cells for an image with a word at each of `occupied`, 00000
// elsewhere, and JUMP or CALL targets at `targets`.
std::vector<std::size_t> Written(const std::vector<std::size_t>& occupied,
                                 const std::vector<std::size_t>& targets) {
  std::vector<std::uint32_t> image(1024, 0);
  for (std::size_t address : occupied) image[address] = 0x2A000;
  std::vector<bool> targeted(1024, false);
  for (std::size_t address : targets) targeted[address] = true;
  const std::vector<bool> written = CellsToWrite(image, targeted);
  std::vector<std::size_t> addresses;
  for (std::size_t address = 0; address < written.size(); ++address)
    if (written[address]) addresses.push_back(address);
  return addresses;
}

TEST(CellsToWrite, WritesZeroCellsOnlyWhereTheyAreTargetsOrStandAlone) {
  using Addresses = std::vector<std::size_t>;
  EXPECT_EQ(Written({}, {}), Addresses{});                  // an empty image: nothing at all
  EXPECT_EQ(Written({1, 2}, {}), (Addresses{0, 1, 2}));     // a lone 00000 at 000
  EXPECT_EQ(Written({0, 2}, {}), (Addresses{0, 1, 2}));     // one between words
  EXPECT_EQ(Written({0, 3}, {}), (Addresses{0, 3}));        // two are a gap
  EXPECT_EQ(Written({0, 5}, {3}), (Addresses{0, 3, 5}));    // a target in a gap
  EXPECT_EQ(Written({0}, {}), (Addresses{0}));              // no trailing empty cells
  EXPECT_EQ(Written({0}, {1}), (Addresses{0, 1}));          // unless a jump lands there
  EXPECT_EQ(Written({0, 1023}, {}), (Addresses{0, 1023}));  // the interrupt vector
  EXPECT_EQ(Written({1022}, {}), (Addresses{1022}));        // a lone 00000 at 3FF is the end
  EXPECT_EQ(Written({}, {1023}), (Addresses{1023}));        //
}

TEST(SourceLines, LabelsTargetsSkipsGapsAndExplainsInst) {
  Words words(1024, 0);
  words[0x001] = 0x00105;  // LOAD s1, 05
  words[0x002] = 0x1C101;  // SUB s1, 01
  words[0x003] = 0x35402;  // JUMP NZ, 002
  words[0x006] = 0x30005;  // CALL 005, into the gap 004-005
  words[0x007] = 0x3A000;  // no opcode 11101
  words[0x3FF] = 0x34000;  // JUMP 000
  EXPECT_EQ(SourceLines("prog.hex", words),
            WithHeader({
                "L_000: LOAD s0, 00       ; 000 00000",
                "       LOAD s1, 05       ; 001 00105",
                "L_002: SUB s1, 01        ; 002 1C101",
                "       JUMP NZ, L_002    ; 003 35402",
                "       ADDRESS 005       ; 004 holds 00000",
                "L_005: LOAD s0, 00       ; 005 00000",
                "       CALL L_005        ; 006 30005",
                "       INST 3A000        ; 007 3A000 no statement: no instruction has bits "
                "17-13 = 11101",
                "       ADDRESS 3FF       ; 008-3FE hold 00000",
                "       JUMP L_000        ; 3FF 34000 interrupt vector",
            }));
}

TEST(SourceLines, AShortImageEndsWithItsLastWord) {
  EXPECT_EQ(SourceLines("prog.hex", {0x3C001, 0x34010}),
            WithHeader({
                "       ENABLE INTERRUPT  ; 000 3C001",
                "       JUMP L_010        ; 001 34010",
                "       ADDRESS 010       ; 002-00F hold 00000",
                "L_010: LOAD s0, 00       ; 010 00000",
            }));
  EXPECT_EQ(SourceLines("prog.hex", {}), kHeader);
  EXPECT_EQ(SourceLines("prog.hex", Words(1024, 0)), kHeader);
}

TEST(SourceLines, TheLongestStatementKeepsASpaceBeforeItsComment) {
  EXPECT_EQ(SourceLines("prog.hex", {0x3C000, 0x35FFF}),
            WithHeader({
                "       DISABLE INTERRUPT ; 000 3C000",
                "       JUMP NC, L_3FF    ; 001 35FFF",
                "       ADDRESS 3FF       ; 002-3FE hold 00000",
                "L_3FF: LOAD s0, 00       ; 3FF 00000 interrupt vector",
            }));
}

// The assembler takes 1000 labels; the last 24 targets of an image that jumps to every
// cell are written as addresses.
TEST(SourceLines, TargetsBeyondTheLabelLimitStayAddresses) {
  Words words(1024);
  for (std::uint32_t address = 0; address < 1024; ++address) words[address] = 0x34000 | address;
  const Lines lines = SourceLines("prog.hex", words);
  ASSERT_EQ(lines.size(), kHeader.size() + 1024);
  EXPECT_EQ(lines[kHeader.size()], "L_000: JUMP L_000        ; 000 34000");
  EXPECT_EQ(lines[kHeader.size() + 999], "L_3E7: JUMP L_3E7        ; 3E7 343E7");
  EXPECT_EQ(lines[kHeader.size() + 1000], "       JUMP 3E8          ; 3E8 343E8");
  EXPECT_EQ(lines.back(), "       JUMP 3FF          ; 3FF 343FF interrupt vector");
}

}  // namespace

}  // namespace zentar::zendis
