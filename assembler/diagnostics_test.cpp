/*
 * Checks the wording of the diagnostics channel at the level of its text builders: each test fills
 * in arguments or a bare AssemblerState by hand and compares the returned string as a whole. The
 * expected strings are exact, so rewording a message means changing it here too.
 */
#include "assembler/diagnostics.h"

#include <gtest/gtest.h>

#include "assembler/state.h"
#include "common/failure.h"

namespace zentar::assembler {

namespace {

TEST(GnuLine, FileLineColumnKindMessage) {
  EXPECT_EQ(GnuLine("prog.zas", 53, 7, "error", "bad"), "prog.zas:53:7: error: bad");
  EXPECT_EQ(GnuLine("prog.zas", 53, 0, "error", "bad"), "prog.zas:53: error: bad");
  EXPECT_EQ(GnuLine("prog.zas", 0, 0, "note", "ok"), "prog.zas: note: ok");
}

TEST(FailureDescription, SaysWhatFailedInPlainWords) {
  // The text depends on number, path and stage together: 62 on the source itself says that it is
  // empty, while 62 on pass1.dat speaks of blank lines in demo.zas.
  const struct {
    Stage stage;
    int number;
    const char* path;
    const char* expected;
  } cases[] = {
      {Stage::VTemplate, 61, "demo.vhd", "disk full while writing demo.vhd"},
      {Stage::Source, 53, "demo.zas", "cannot find demo.zas"},
      {Stage::VhdTemplate, 53, "ROM_form.vhd",
       "cannot find the template ROM_form.vhd in the working folder"},
      {Stage::Cleanup, 62, "demo.zas", "demo.zas is empty"},
      {Stage::Cleanup, 62, "pass1.dat", "demo.zas holds only blank lines"},
      {Stage::Cleanup, 52, "pass3.dat", "pass3.dat went missing while the assembler ran"},
      {Stage::Cleanup, 75, "demo.log",
       "access to demo.log is refused (read-only, locked, or a folder)"},
      {Stage::Source, 76, "sub/demo.zas",
       "a folder named in the path of sub/demo.zas does not exist"},
      {Stage::Cleanup, 7, "", "out of memory"},
      {Stage::Cleanup, 57, "demo.hex", "input/output error on demo.hex"},
      {Stage::Cleanup, 99, "", "unexpected failure"},
  };
  for (const auto& c : cases) {
    AssemblerState state;
    state.sourceName = "demo.zas";
    state.stage = c.stage;
    // Numbers 53 and 62 stand in two rows each, so on a mismatch the compared texts tell which row
    // it was.
    EXPECT_EQ(FailureDescription(state, Failure{c.number, c.path}), c.expected) << c.number;
  }
}

TEST(UsageSummary, WordsFreeConstantsLabels) {
  AssemblerState state;
  state.wordsUsed = 1000;
  for (const char* name : {"a", "b", "c"}) state.constantTable.push_back({name, "01"});
  for (int label = 0; label < 12; ++label)
    state.labelTable.push_back({std::string("l").append(std::to_string(label)), "000"});
  // The free count is 1024 - 1000 = 24.
  EXPECT_EQ(UsageSummary(state), "1000 of 1024 words used (24 free), 3 constants, 12 labels");
}

}  // namespace

}  // namespace zentar::assembler
