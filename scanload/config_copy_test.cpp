#include "scanload/config_copy.h"

#include <gtest/gtest.h>

#include <string>

#include "chain/chain_record.h"
#include "tests/support/test_support.h"

namespace zentar::scanload {

namespace {

struct CopyCase {
  std::string config;
  std::string copied;
  ConfigVerdict verdict = ConfigVerdict::kNoSir;
};

TEST(ConfigCopyTest, ReadAsDosText) {
  const CopyCase cases[] = {
      {"", "", ConfigVerdict::kEmpty},
      {"TRST OFF;\r\nENDIR IDLE;\r\n", "TRST OFF;\r\nENDIR IDLE;\r\n"},
      {"TRST OFF;\nENDIR IDLE;\n", "TRST OFF;\r\nENDIR IDLE;\r\n"},
      // A CR on its own ends a line, as CR LF and LF do.
      {"TRST\r OFF;\r\r\n", "TRST\r\n OFF;\r\n\r\n"},
      {"TRST\rOFF;", "TRST\r\nOFF;"},
      {"\r\r\n\n\r", "\r\n\r\n\r\n\r\n"},
      {"// bypass\rSIR 6 TDI (02) SMASK (3f);\r", "// bypass\r\nSIR 6 TDI (02) SMASK (3f);\r\n",
       ConfigVerdict::kUsable},
      // Code 26 ends the file, also for the statements that count.
      {"TRST OFF;\r\n\x1aSIR 6;\r\n", "TRST OFF;\r\n"},
      {"TRST OFF;\x1a\r\n", "TRST OFF;"},
      {"\x1aSIR 6;\r\n", "", ConfigVerdict::kEmpty},
      // No line end at the end: the last line stays open.
      {"TRST OFF;\r\nSIR 6 TDI (02) SMASK (3f);", "TRST OFF;\r\nSIR 6 TDI (02) SMASK (3f);",
       ConfigVerdict::kUsable},
      {"\n\n", "\r\n\r\n"},
      {"SIR 6 TDI (02)\r SMASK (3f);\n", "SIR 6 TDI (02)\r\n SMASK (3f);\r\n",
       ConfigVerdict::kUsable},
      // The statement is judged as the SVF file gets it: a CR inside a word splits it.
      {"SI\rR 6 TDI (02) SMASK (3f);\n", "SI\r\nR 6 TDI (02) SMASK (3f);\r\n"},
      {"S\rIR;", "S\r\nIR;"},
      {"SI\nR 6;\n", "SI\r\nR 6;\r\n", ConfigVerdict::kNoSir},
  };
  for (const CopyCase& c : cases) {
    test_support::TempDir work;
    test_support::WriteFile(work / "scanload.cnf", c.config);
    {
      TextReader config((work / "scanload.cnf").string());
      TextWriter svf((work / "out.svf").string());
      Stage stage = Stage::kOpeningConfig;
      EXPECT_EQ(CopyConfiguration(config, svf, stage).verdict, c.verdict) << c.config;
      svf.Close();
    }
    EXPECT_EQ(test_support::ReadFile(work / "out.svf"), c.copied) << c.config;
  }
}

// Copies `config` and returns what the SVF file got.
std::string Copied(const std::string& config, ConfigCopy& copy) {
  test_support::TempDir work;
  test_support::WriteFile(work / "scanload.cnf", config);
  {
    TextReader reader((work / "scanload.cnf").string());
    TextWriter svf((work / "out.svf").string());
    Stage stage = Stage::kOpeningConfig;
    copy = CopyConfiguration(reader, svf, stage);
    svf.Close();
  }
  return test_support::ReadFile(work / "out.svf");
}

// The check for the FPGA of 6 bits alone, worked out in chain_check_test.cpp.
const std::string kRecordLine = std::string(chain::kRecordStart) + " [6]";
const std::string kCheck =
    "// A player stops at these two scans unless the board has the chain recorded above\r\n"
    "SIR 14 TDI(3FFE) TDO(3F81) MASK(3FC3);\r\n"
    "SDR 9 TDI(001) TDO(002) MASK(1FF);\r\n"
    "// Players that queue their scans judge them here, before anything is loaded\r\n"
    "TRST OFF;\r\n";

// The check comes right after the record line, before the statements that follow it; a
// file without a record is copied as before and says it has no check.
TEST(ConfigCopyTest, RecordLineIsFollowedByTheChainCheck) {
  const std::string head = "TRST OFF;\r\nSTATE RESET IDLE;\r\n";
  const std::string tail = "TDR 0;\r\nSIR 6 TDI (02) SMASK (3f);\r\n";
  ConfigCopy copy;
  EXPECT_EQ(Copied(head + kRecordLine + "\r\n" + tail, copy),
            head + kRecordLine + "\r\n" + kCheck + tail);
  EXPECT_EQ(copy.verdict, ConfigVerdict::kUsable);
  EXPECT_TRUE(copy.checked);

  // With CR-only line ends the record is found as well.
  std::string crOnly = head + kRecordLine + "\r\n" + tail;
  std::erase(crOnly, '\n');
  EXPECT_EQ(Copied(crOnly, copy), head + kRecordLine + "\r\n" + kCheck + tail);
  EXPECT_TRUE(copy.checked);

  EXPECT_EQ(Copied(head + tail, copy), head + tail);
  EXPECT_EQ(copy.verdict, ConfigVerdict::kUsable);
  EXPECT_FALSE(copy.checked);

  // A record that cannot be checked is refused: one that does not read as a chain, a second
  // one, one on a last line without a line end (its check would be glued onto it).
  for (const std::string& config :
       {head + std::string(chain::kRecordStart) + " 6\r\n" + tail,
        head + kRecordLine + "\r\n" + kRecordLine + "\r\n" + tail, head + tail + kRecordLine}) {
    Copied(config, copy);
    EXPECT_EQ(copy.verdict, ConfigVerdict::kBadRecord) << config;
  }
}

// The copy goes through in pieces; a long file must arrive whole, with each kind of line
// end, also where a piece ends between the CR and the LF of a pair.
TEST(ConfigCopyTest, LongFileArrivesWhole) {
  for (const std::string lineEnd : {"\r\n", "\r", "\n"}) {
    std::string config, copied;
    for (int line = 0; line < 20000; ++line) {
      config += "// IR of device " + std::to_string(line) + " is 8" + lineEnd;
      copied += "// IR of device " + std::to_string(line) + " is 8\r\n";
    }
    ConfigCopy copy;
    EXPECT_TRUE(Copied(config, copy) == copied) << "line end " << lineEnd.size();
  }
  // The reader's pieces are 64 KiB: this CR is the last character of the first, its LF the
  // first of the next.
  const std::string longLine = "// " + std::string(65532, 'x');
  ConfigCopy copy;
  EXPECT_TRUE(Copied(longLine + "\r\nSIR 6;\r\n", copy) == longLine + "\r\nSIR 6;\r\n");
}

}  // namespace

}  // namespace zentar::scanload
