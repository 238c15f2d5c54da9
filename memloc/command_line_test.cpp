/*
 * Runs one table of command tails through SplitCommandTail, checking the verdict first and then
 * the names which that verdict sets.
 */
#include "memloc/command_line.h"

#include <gtest/gtest.h>

namespace zentar::memloc {

namespace {

// Endings count in either case, but "prog.txt" has a different one and so becomes "prog.txt.bmm".
// Runs of blanks around and between the names vanish.
TEST(SplitCommandTail, FindsBothNamesAndTheirEndings) {
  const struct {
    std::string tail;
    TailVerdict verdict;
    std::string bmmName, designName, typedDesignName;
  } cases[] = {
      {"", TailVerdict::Usage, "", "", ""},
      {"    ", TailVerdict::Usage, "", "", ""},
      {"prog", TailVerdict::TooFew, "", "", ""},
      {"  prog  ", TailVerdict::TooFew, "", "", ""},
      {"prog top extra", TailVerdict::TooMany, "prog.bmm", "top extra.ncd", ""},
      {"MyProg Top", TailVerdict::Names, "myprog.bmm", "top.ncd", "Top.ncd"},
      {"prog top", TailVerdict::Names, "prog.bmm", "top.ncd", "top.ncd"},
      {"prog.bmm top.ncd", TailVerdict::Names, "prog.bmm", "top.ncd", "top.ncd"},
      {"PROG.BMM TOP.NCD", TailVerdict::Names, "prog.bmm", "top.ncd", "TOP.NCD"},
      {"prog.txt top", TailVerdict::Names, "prog.txt.bmm", "top.ncd", "top.ncd"},
      {" prog    top  ", TailVerdict::Names, "prog.bmm", "top.ncd", "top.ncd"},
      // A TAB is no blank: it stays inside the name.
      {"prog top\tx", TailVerdict::Names, "prog.bmm", "top\tx.ncd", "top\tx.ncd"},
      {"prog dir/Top.Ncd", TailVerdict::Names, "prog.bmm", "dir/top.ncd", "dir/Top.Ncd"},
  };
  for (const auto& [tail, verdict, bmmName, designName, typedDesignName] : cases) {
    const CommandNames names = SplitCommandTail(tail);
    EXPECT_EQ(names.verdict, verdict) << tail;
    // These verdicts return before a name is set, so there is nothing more to compare.
    if (verdict == TailVerdict::Usage || verdict == TailVerdict::TooFew) continue;
    EXPECT_EQ(names.bmmName, bmmName) << tail;
    EXPECT_EQ(names.designName, designName) << tail;
    // TooMany returns after both lower-case names are set but before the typed one: "prog top
    // extra" still gives "prog.bmm" and "top extra.ncd".
    if (verdict == TailVerdict::Names) {
      EXPECT_EQ(names.typedDesignName, typedDesignName) << tail;
    }
  }
}

}  // namespace

}  // namespace zentar::memloc
