#include "scanload/sir_finder.h"

#include <gtest/gtest.h>

#include <string>

namespace zentar::scanload {

namespace {

struct SirCase {
  std::string text;
  bool found;
};

TEST(SirFinderTest, CompleteSirStatementsOnly) {
  const SirCase cases[] = {
      {"", false},
      {"TRST OFF;\r\nENDIR IDLE;\r\nTDR 0;\r\nTIR 0;\r\nHDR 0;\r\nHIR 0;\r\n", false},
      {"TRST OFF;\r\nHIR 0;\r\n// Put FPGA into USER1 mode  \r\nSIR 6 TDI (02) SMASK (3f);\r\n",
       true},
      {"SIR 14 TDI(3FC2) SMASK (3FFF);", true},
      {"sir 6 tdi (02) smask (3f);", true},
      {"  \t\r\n SIR\r\n 6\r\n;", true},
      {"TRST OFF; SIR 6;", true},
      {"SIR\t6;", true},
      {"SIR 6 TDI(02);", true},
      // SIR must be a whole word followed by a length of 1 or more.
      {"SIR;", false},
      {"SIR6;", false},
      {"SIR_ 6;", false},
      {"SIR-6;", false},
      {"SIR.;", false},
      {"SIR 0;", false},
      {"SIR 6TDI;", false},
      {"SIR TDI (02);", false},
      {"SIR x6;", false},
      {"SIR 16 TDI (3FFF);", true},
      {"SIR 006;", true},
      // Cut short before its end: no statement yet.
      {"TRST OFF;\r\nSIR 6 TDI (02) SMASK (3", false},
      // Comments hold no statements, and a comment inside a statement does not end it.
      {"// SIR 6 TDI (02) SMASK (3f);\r\n", false},
      {"! SIR 6;\r\n", false},
      {"TRST OFF; //SIR 6;\r\n", false},
      {"SIR 6 TDI (02) // the USER1 code; more\r\n SMASK (3f);", true},
      {"SIR//x\r\n6;", true},
      {"SIR!x\n6;", true},
      {"SIR 6// x\n;", true},
      {"SIR //c\n 6 ;", true},
      {"SIR 6!x\n TDI (02);", true},
      // Other words that hold SIR, and SIR as an argument.
      {"SIRX 6;", false},
      {"XSIR 6;", false},
      {"HIR 6 SIR;", false},
      {"TDR 1 / 2; SIR 6;", true},
      {"/SIR 6;", false},
      {"(SIR 6);", false},
  };
  for (const SirCase& c : cases) {
    SirFinder whole;
    whole.Scan(c.text);
    EXPECT_EQ(whole.Found(), c.found) << c.text;
    // Pieces may end anywhere, also between the two slashes of a comment.
    SirFinder byCharacter;
    for (const char character : c.text) byCharacter.Scan(std::string(1, character));
    EXPECT_EQ(byCharacter.Found(), c.found) << c.text;
  }
}

}  // namespace

}  // namespace zentar::scanload
