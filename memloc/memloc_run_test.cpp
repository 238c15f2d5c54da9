// Whole runs of memloc and of the nrt stand-in, where a golden folder would not do:
// generated dumps, names that a shell would act on, a PATH without nrt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar::memloc {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

namespace {

// Checked as the very end of the output, so anything printed after it fails the test too.
const std::string kClosingLines = "\r\nMEMLOC complete.\r\n\r\n";

std::string NrtProgram() { return test_support::NrtStandInFolder() + "/nrt"; }

// Directory iteration has no fixed order, so the names are sorted by byte value to compare with a
// literal list. Subfolders are listed but not entered.
std::vector<std::string> NamesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A dump with `count` block RAMs, each between ordinary lines.
std::string DumpWithBlockRams(int count) {
  std::string dump = "design \"top\" small-fpga v3.2 ,\n";
  for (int number = 1; number <= count; ++number) {
    // This line also begins with "inst " but holds no RAMB16, so a scan that took every instance
    // would list twice as many entries.
    dump += "inst \"u" + std::to_string(number) + "/reg\" \"SLICE\", placed SLICE_X1Y" +
            std::to_string(number) + ", cfg \"\";\n";
    // The column cycles through 0 to 3 and the row is the number itself, so every site is unique
    // and can be worked out: 2 gives X2Y2, 1000 gives X0Y1000.
    dump += "inst \"u" + std::to_string(number) + "/ram\" \"RAMB16\", placed RAMB16_X" +
            std::to_string(number % 4) + "Y" + std::to_string(number) + ", cfg \"\";\n";
  }
  return dump;
}

TEST(MemlocRun, NamesThatAShellWouldActOnRunNothing) {
  const std::string withBlank[] = {"top;touch injected", "$(touch injected)"};
  // A shell would split these words at the expanded ${IFS}, a TAB or a line feed, or act on a bare
  // redirection, so they can do harm even where no blank is present.
  const std::string withoutBlank[] = {
      "top;touch${IFS}injected",  "$(touch${IFS}injected)", "`touch${IFS}injected`",
      "top|touch\tinjected",      "top&&touch\tinjected",   "top';touch\tinjected;'",
      "top\";touch\tinjected;\"", "top>injected",           "top\ntouch injected",
  };
  for (const auto& names :
       {std::vector<std::string>(std::begin(withBlank), std::end(withBlank)),
        std::vector<std::string>(std::begin(withoutBlank), std::end(withoutBlank))}) {
    for (const std::string& design : names) {
      // A new folder for each name, so a leftover can only come from the name under test.
      TempDir work;
      const auto result =
          test_support::Run(test_support::ProgramPath("memloc"), {"prog", design}, work.path());
      EXPECT_EQ(result.exitStatus, 1) << design;
      // Taken from the string and not from the array it came from: "top\ntouch injected" stands in
      // the second array but holds a blank, so it gets the first message.
      const bool blank = design.find(' ') != std::string::npos;
      EXPECT_NE(result.output.find(blank ? "ERROR - Incorrect NCD file specified"
                                         : "ERROR - Could not run NRT sucessfully"),
                std::string::npos)
          << design << "\n"
          << result.output;
      // Nothing is left, in particular no file named injected (or injected.ncd).
      EXPECT_EQ(NamesIn(work.path()), std::vector<std::string>{}) << design;
    }
  }
}

TEST(MemlocRun, HandsAStrangeDesignNameOverAsItIs) {
  TempDir work;
  const std::string design = "$(touch${IFS}injected);`touch${IFS}injected`";
  // Two block RAMs, so that the answer 2 proves a real choice: u2/ram at X2Y2, not the first
  // entry.
  WriteFile(work / (design + ".ncd"), DumpWithBlockRams(2));
  const auto result =
      test_support::Run(test_support::ProgramPath("memloc"), {"prog", design}, work.path(), "2\n");
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  // The lower-case form does not exist, so the name as typed is the one used.
  EXPECT_NE(result.output.find("Block RAMs found in design file '" + design + ".ncd'"),
            std::string::npos)
      << result.output;
  EXPECT_NE(ReadFile(work / "prog.bmm").find("     u2/ram [17:0] PLACED = X2Y2;\r\n"),
            std::string::npos);
  // An exact list: it shows that no file named injected was made and that temp.nrt is gone after a
  // good run. The design sorts first because '$' comes before the letters.
  EXPECT_EQ(NamesIn(work.path()),
            (std::vector<std::string>{design + ".ncd", "prog.bmm", "ram_list.txt"}));
}

TEST(MemlocRun, StartsTheFirstNrtOnPathWithItsFiveArguments) {
  TempDir work;
  // Kept apart from the working folder, so the script is found through PATH alone while args.txt
  // lands where memloc runs.
  TempDir tools;
  // An NRT of the test's own that notes its arguments, one per line, and writes no dump.
  WriteFile(tools / "nrt",
            "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n");
  // The search through PATH passes over a file without execute permission.
  fs::permissions(tools / "nrt", fs::perms::owner_all);
  const auto result =
      test_support::Run(test_support::ProgramPath("memloc"), {"MyProg", "Top;x"}, work.path(), "",
                        {{"PATH", tools.path().string() + ":/usr/bin:/bin"}});
  // The script itself ends with status 0, but no temp.nrt appears, so the run must fail all the
  // same.
  EXPECT_EQ(result.exitStatus, 1);
  // The first line is $0, the full path under which the script was found. "Top;x" arrives in lower
  // case with its suffix and as one argument, so the semicolon has split nothing.
  EXPECT_EQ(ReadFile(work / "args.txt"),
            (tools / "nrt").string() + "\n-ncd2nrt\n-nopips\ntop;x.ncd\ntemp.nrt\n");
}

TEST(MemlocRun, WithoutNrtOnPathTheRunReportsTheFailedQuery) {
  TempDir work;
  TempDir emptyFolder;
  // The design is there, so the missing program is the only cause left for the failure.
  WriteFile(work / "top.ncd", DumpWithBlockRams(1));
  const auto result = test_support::Run(test_support::ProgramPath("memloc"), {"prog", "top"},
                                        work.path(), "", {{"PATH", emptyFolder.path().string()}});
  EXPECT_EQ(result.exitStatus, 1);
  // Only the tail is compared, which leaves the opening text free. Nothing stands between the two
  // rows of asterisks, since no NRT ran to print there.
  EXPECT_TRUE(result.output.ends_with(
      "\r\n"
      "********************************************************************\r\n"
      "\r\n"
      "\r\n"
      "********************************************************************\r\n"
      "\r\n"
      "\r\n"
      "ERROR - Could not run NRT sucessfully with file called 'top.ncd'.\r\n"
      "        Please check that the design file is correct and NRT is available.\r\n"
      "        NRT is a Vantorin tool and is supplied with SYNKIT v7.1i and later.\r\n"
      "\r\n" +
      kClosingLines))
      << result.output;
  EXPECT_EQ(NamesIn(work.path()), std::vector<std::string>{"top.ncd"});
}

// The upper edge of the table; the test with 1001 block RAMs covers the first count beyond it.
TEST(MemlocRun, ListsExactly1000BlockRamsAndSelectsTheLast) {
  TempDir work;
  WriteFile(work / "top.ncd", DumpWithBlockRams(1000));
  // The first answer is one past the range and must be asked again; the second is the last valid
  // number.
  const auto result = test_support::Run(test_support::ProgramPath("memloc"), {"prog", "top"},
                                        work.path(), "1001\n1000\n");
  // Stops here on failure, since the checks below would only repeat that the run went wrong.
  ASSERT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_NE(result.output.find("\r\n 1000 )       u1000/ram     X0Y1000\r\n"), std::string::npos);
  // The refused answer is echoed before the question comes back.
  EXPECT_NE(result.output.find("? 1001\r\n\r\nPlease enter the number"), std::string::npos);
  EXPECT_NE(result.output.find("(range 1 to 1000 )."), std::string::npos);
  EXPECT_NE(result.output.find("Name = u1000/ram\r\nSite = X0Y1000\r\n"), std::string::npos);
  const std::string list = ReadFile(work / "ram_list.txt");
  EXPECT_TRUE(
      list.starts_with("Block RAMs found in design file 'top.ncd'\r\n\r\n"
                       " 1 )          u1/ram        X1Y1\r\n"));
  EXPECT_TRUE(list.ends_with("\r\n 1000 )       u1000/ram     X0Y1000\r\n"));
  // One heading, one empty line and 1000 entries make 1002 line feeds, so a lost or doubled entry
  // anywhere in the middle shows.
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 1002);
  // The whole file is compared, so a block RAM that was listed but not chosen may not appear in
  // the map.
  EXPECT_EQ(ReadFile(work / "prog.bmm"),
            "ADDRESS_SPACE prog_nimblet_rom RAMB18 INDEX_ADDRESSING [0x00000000:0x000003FF]\r\n"
            "     BUS_BLOCK\r\n"
            "     u1000/ram [17:0] PLACED = X0Y1000;\r\n"
            "     END_BUS_BLOCK;\r\n"
            "END_ADDRESS_SPACE;\r\n");
  EXPECT_FALSE(fs::exists(work / "temp.nrt"));
}

// The map may go to another folder, but the name inside it is the program's alone, as in
// zentar's files; a name the HDL languages refuse is said once on stderr.
TEST(MemlocRun, TheSpaceNameLeavesTheFoldersOut) {
  // Arguments are relative to root/work. "PROG.BMM" must come out in lower case and without a
  // second suffix.
  const struct {
    const char* bmmArgument;
    const char* bmmFile;  // from the folder above the working one
    const char* spaceName;
    // The complete stderr text, empty when nothing may be said. A hyphen or a leading digit makes
    // the name invalid in HDL.
    const char* errors;
  } cases[] = {
      {"../out/prog", "out/prog.bmm", "prog", ""},
      {"../out/PROG.BMM", "out/prog.bmm", "prog", ""},
      {"sub/prog", "work/sub/prog.bmm", "prog", ""},
      {"../out/my-prog", "out/my-prog.bmm", "my-prog",
       "memloc: warning: 'my-prog_nimblet_rom' is not a valid VHDL and Verilog identifier\r\n"},
      {"../out/7seg", "out/7seg.bmm", "7seg",
       "memloc: warning: '7seg_nimblet_rom' is not a valid VHDL and Verilog identifier\r\n"},
  };
  for (const auto& test : cases) {
    TempDir root;
    // Makes both work and work/sub, so every target folder exists before the run.
    fs::create_directories(root / "work/sub");
    fs::create_directory(root / "out");
    WriteFile(root / "work/top.ncd", DumpWithBlockRams(1));
    const auto result = test_support::Run(test_support::ProgramPath("memloc"),
                                          {test.bmmArgument, "top"}, root / "work", "1\n");
    // The warning cases expect 0 too: a doubtful name is reported but the map is still written.
    EXPECT_EQ(result.exitStatus, 0) << test.bmmArgument << "\n" << result.output;
    // Equality, not a search, so a warning given twice fails.
    EXPECT_EQ(result.errors, test.errors) << test.bmmArgument;
    EXPECT_EQ(ReadFile(root / test.bmmFile),
              std::string("ADDRESS_SPACE ") + test.spaceName +
                  "_nimblet_rom RAMB18 INDEX_ADDRESSING [0x00000000:0x000003FF]\r\n"
                  "     BUS_BLOCK\r\n"
                  "     u1/ram [17:0] PLACED = X1Y1;\r\n"
                  "     END_BUS_BLOCK;\r\n"
                  "END_ADDRESS_SPACE;\r\n")
        << test.bmmArgument;
  }
}

TEST(MemlocRun, A1001stBlockRamIsOutOfLimits) {
  TempDir work;
  // One more than the table takes. The answer on standard input is never asked for.
  WriteFile(work / "top.ncd", DumpWithBlockRams(1001));
  const auto result =
      test_support::Run(test_support::ProgramPath("memloc"), {"prog", "top"}, work.path(), "1\n");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(
      result.output.ends_with("Locating Block RAMs in your design\r\n"
                              "\r\n"
                              "\r\n"
                              "EXECUTE FAILURE - MEMLOC Operation out of limits.\r\n"
                              "                  You have encountered an unexpected "
                              "problem.\r\n"))
      << result.output;
  // The run ended while reading: no list, no map, and the NRT output is left for a look.
  EXPECT_EQ(NamesIn(work.path()), (std::vector<std::string>{"temp.nrt", "top.ncd"}));
}

TEST(NrtStandIn, CopiesTheDumpByteForByte) {
  TempDir work;
  // Larger than any copy buffer, with every byte value, code 26 and CR included.
  std::string dump;
  // 9000 rounds of 256 bytes make 2,304,000 bytes.
  for (int round = 0; round < 9000; ++round)
    for (int byte = 0; byte < 256; ++byte) dump += static_cast<char>(byte);
  WriteFile(work / "top.ncd", dump);
  // Three times as long as the dump, so old bytes left beyond its end would show in the
  // comparison.
  WriteFile(work / "out.nrt", std::string(3 * dump.size(), 'o'));  // replaced, not kept
  const auto result =
      test_support::Run(NrtProgram(), {"-ncd2nrt", "-nopips", "top.ncd", "out.nrt"}, work.path());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.output, "nrt stand-in: design 'top.ncd' dumped to 'out.nrt'.\r\n");
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings, megabytes of binary
  // data, on failure.
  EXPECT_TRUE(ReadFile(work / "out.nrt") == dump);
}

TEST(NrtStandIn, AMissingDesignWritesNothing) {
  TempDir work;
  // On Linux a directory can be opened for reading and fails only when read, so it is a different
  // case from a missing file.
  fs::create_directory(work / "folder.ncd");
  for (const std::string design : {"top.ncd", "folder.ncd"}) {
    const auto result =
        test_support::Run(NrtProgram(), {"-ncd2nrt", "-nopips", design, "temp.nrt"}, work.path());
    EXPECT_NE(result.exitStatus, 0) << design;
    EXPECT_TRUE(result.output.starts_with("nrt stand-in: ")) << result.output;
    EXPECT_NE(result.output.find("'" + design + "'"), std::string::npos) << result.output;
    // Not even an empty output file may be left behind.
    EXPECT_FALSE(fs::exists(work / "temp.nrt")) << design;
  }
}

TEST(NrtStandIn, KeepsADumpNamedAsItsOwnOutput) {
  TempDir work;
  WriteFile(work / "top.ncd", "inst \"m\" RAMB16_X0Y0\n");
  // A second name for the same file: comparing the two paths would not reveal it, yet opening
  // link.nrt for writing would empty the design.
  fs::create_hard_link(work / "top.ncd", work / "link.nrt");
  for (const std::string output : {"top.ncd", "link.nrt"}) {
    const auto result =
        test_support::Run(NrtProgram(), {"-ncd2nrt", "-nopips", "top.ncd", output}, work.path());
    EXPECT_EQ(result.exitStatus, 1) << output;
    // Checked through the design's own name in both cases, as the link shares its contents.
    EXPECT_EQ(ReadFile(work / "top.ncd"), "inst \"m\" RAMB16_X0Y0\n") << output;
  }
}

TEST(NrtStandIn, OtherCommandLinesGetItsUsage) {
  TempDir work;
  // With a design present, a refusal can only be due to the arguments.
  WriteFile(work / "top.ncd", "inst \"m\" RAMB16_X0Y0\n");
  // No arguments, one option missing, the options swapped, and one argument too many: both count
  // and order matter.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{},
        {"-ncd2nrt", "top.ncd", "temp.nrt"},
        {"-nopips", "-ncd2nrt", "top.ncd", "temp.nrt"},
        {"-ncd2nrt", "-nopips", "top.ncd", "temp.nrt", "more"}}) {
    const auto result = test_support::Run(NrtProgram(), arguments, work.path());
    // Status 2 sets a wrong command line apart from the 1 given when the output is the design
    // itself.
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.output,
              "nrt stand-in: usage: nrt -ncd2nrt -nopips <design.ncd> <output.nrt>\r\n");
    EXPECT_FALSE(fs::exists(work / "temp.nrt"));
  }
}

}  // namespace

}  // namespace zentar::memloc
