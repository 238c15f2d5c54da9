#include "assembler/extended_analysis.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zentar::assembler {

namespace {

AnalysisOptions WithFiles(const std::map<std::string, std::string>& files) {
  return {"prog.zas", [files](const std::string& path) -> std::optional<std::string> {
            const auto found = files.find(path);
            if (found == files.end()) return std::nullopt;
            return found->second;
          }};
}

// FILE:LINE:COLUMN-END, to compare spans and show them.
std::string Text(const SourceSpan& span) {
  return span.file.str() + ":" + std::to_string(span.line) + ":" + std::to_string(span.column) +
         "-" + std::to_string(span.endColumn);
}

TEST(ExtendedAnalysis, APlainSourceIsAnalysedAsItStands) {
  EXPECT_FALSE(PlainProgramOf("LOAD s0, 'A'\n;@zentar extended\n", {}));
}

// The front end's errors are findings at the line written, in the file that holds it.
TEST(ExtendedAnalysis, FrontEndErrorsAreFindingsAtTheirOrigins) {
  const AnalysisOptions options = WithFiles({{"lib/io.zsi", "; io\nOUTPUT s0, 1/0\n"}});
  const Analysis analysis =
      Analyse(";@zentar extended\nINCLUDE \"lib/io.zsi\"\nJUMP nowhere+1\n", options);
  ASSERT_EQ(analysis.findings.size(), 2U);
  EXPECT_EQ(Text(analysis.findings[0].span), "lib/io.zsi:2:1-15");
  EXPECT_EQ(analysis.findings[0].message, "division by zero in '1/0'");
  EXPECT_EQ(Text(analysis.findings[1].span), ":3:1-15");
  EXPECT_EQ(analysis.findings[1].message, "'nowhere' is not a constant or label");
}

// Spans of the plain program move to their origins: a line the front end left as written
// keeps its columns, a rewritten one is named whole; the findings stay in file order, and
// an error of the plain checks in a line the front end could not read is not repeated.
TEST(ExtendedAnalysis, SpansAreCarriedToTheLinesWritten) {
  const AnalysisOptions options = WithFiles({{"lib/io.zsi", "SEND: RETURN\nLOAD s0, #300\n"}});
  std::optional<PlainProgram> program =
      PlainProgramOf(";@zentar extended\nstart: LOAD s0, 'é'\nINCLUDE \"lib/io.zsi\"\n", options);
  ASSERT_TRUE(program);
  // Lines of the plain program: 1 the marker's comment, 2 start: LOAD s0, 'é' (refused by
  // the front end, left as written), 3 the INCLUDE comment, 4 SEND: RETURN, 5 LOAD s0, 12C.
  Analysis analysis;
  const auto add = [&](Severity severity, long line, long column, long endColumn,
                       const char* message) {
    Finding finding;
    finding.severity = severity;
    finding.span.line = line;
    finding.span.column = column;
    finding.span.endColumn = endColumn;
    finding.message = message;
    analysis.findings.push_back(std::move(finding));
  };
  add(Severity::Error, 5, 10, 13, "too large");
  add(Severity::Warning, 4, 1, 5, "unused");
  add(Severity::Error, 2, 10, 14, "not a value");
  StatementFacts statement;
  statement.line = 4;
  statement.labelSpan = {"", 4, 1, 5};
  analysis.statements.push_back(statement);
  Symbol symbol;
  symbol.definition = {"", 4, 1, 5};
  symbol.uses = {{"", 5, 10, 13}};
  analysis.symbols.push_back(symbol);
  CarryToOrigins(analysis, std::move(*program), options);

  ASSERT_EQ(analysis.findings.size(), 3U);
  EXPECT_EQ(analysis.findings[0].message, "a character literal holds one character: 'é'");
  EXPECT_EQ(Text(analysis.findings[0].span), ":2:1-20");
  EXPECT_EQ(analysis.findings[1].message, "unused");
  EXPECT_EQ(Text(analysis.findings[1].span), "lib/io.zsi:1:1-5");
  EXPECT_EQ(analysis.findings[2].message, "too large");
  EXPECT_EQ(Text(analysis.findings[2].span), "lib/io.zsi:2:1-14");
  EXPECT_EQ(analysis.statements[0].line, 1);
  EXPECT_EQ(Text(analysis.statements[0].labelSpan), "lib/io.zsi:1:1-5");
  EXPECT_EQ(Text(analysis.symbols[0].uses[0]), "lib/io.zsi:2:1-14");
}

}  // namespace

}  // namespace zentar::assembler
