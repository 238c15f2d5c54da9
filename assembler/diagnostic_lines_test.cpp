// The diagnostics of the table limits and of very large sources name the statement's
// source line, whatever the line ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zentar::assembler {

namespace {

using Lines = std::vector<std::string>;

struct Case {
  const char* name;
  Lines source;
  std::string expectedErrors;  // without the "prog.zas:" in front of each line
};

Lines Repeated(int count, const std::function<std::string(int)>& line) {
  Lines lines;
  for (int index = 0; index < count; ++index) lines.push_back(line(index));
  return lines;
}

Lines Then(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The limits, which take programs too long to write out by hand; every other message is
// checked by the annotated sources of tests/diagnostics/sources/.
std::vector<Case> Cases() {
  return {
      {"too many constants",
       Then(Repeated(300,
                     [](int index) {
                       return std::string("CONSTANT k").append(std::to_string(index)) + ", 01";
                     }),
            {"CONSTANT one_more, 01"}),
       "301:10: error: constant 'one_more' is one too many: a program has at most 300 constants\n"},
      {"memory full", Then(Repeated(1024, [](int) { return "LOAD s0, 01"; }), {"", "RETURN"}),
       "1026:1: error: no room for this statement: all 1024 words, 000 to 3FF, are taken\n"},
      {"too many labels",
       Then(Repeated(1000,
                     [](int index) {
                       return std::string("l").append(std::to_string(index)) + ": LOAD s0, 01";
                     }),
            {"last: RETURN"}),
       "1001:1: error: label 'last' is one too many: a program has at most 1000 labels\n"},
  };
}

TEST(DiagnosticLines, TheLimitsNameTheirLine) {
  const char* lineEnds[] = {"\n", "\r\n", "\r"};
  int round = 0;
  for (const Case& c : Cases()) {
    const char* lineEnd = lineEnds[round++ % 3];
    std::string source;
    for (const std::string& line : c.source) source += line + lineEnd;
    test_support::TempDir dir;
    test_support::WriteFile(dir / "prog.zas", source);
    const auto result = test_support::Run(test_support::ProgramPath("zentar"), {"prog"}, dir.path(),
                                          {}, {{"ZENTAR_DIAGNOSTICS", "gnu"}});
    EXPECT_EQ(result.errors, "prog.zas:" + c.expectedErrors + "prog.zas: note: 1 error\n")
        << c.name;
    EXPECT_EQ(result.exitStatus, 1) << c.name;
  }
}

// 200,000 lines with every kind of line end, lines of megabytes among them: the error on
// the last line is named by its editor line.
TEST(DiagnosticLines, LargeSourcesKeepTheirLineNumbers) {
  const char* lineEnds[] = {"\r\n", "\r", "\n"};
  std::string source;
  for (int line = 1; line < 200000; ++line) {
    // An empty line ended by LF right after a CR would make a CR LF pair, one line end.
    const bool blank = line % 5 == 0 && line % 3 != 2;
    if (line % 50000 == 0)
      source += "; " + std::string(2 << 20, 'x');
    else if (!blank)
      source += line <= 1000 ? "LOAD s0, 01" : "; a comment";
    source += lineEnds[line % 3];
  }
  source += "JUMP nowhere";
  test_support::TempDir dir;
  test_support::WriteFile(dir / "prog.zas", source);
  const auto result = test_support::Run(test_support::ProgramPath("zentar"), {"prog"}, dir.path(),
                                        {}, {{"ZENTAR_DIAGNOSTICS", "gnu"}});
  EXPECT_EQ(result.errors,
            "prog.zas:200000:6: error: 'nowhere' is not a line label or a 3-digit address\n"
            "prog.zas: note: 1 error\n");
}

}  // namespace

}  // namespace zentar::assembler
