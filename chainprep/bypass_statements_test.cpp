/*
 * Checks the exact text of the four statements for given device counts and instruction totals.
 * Statements() joins the pieces and line ends into one string, so the tests see the order and the
 * wording but not where the pieces were cut.
 */
#include "chainprep/bypass_statements.h"

#include <gtest/gtest.h>

#include <string>

namespace zentar::chainprep {

namespace {

std::string Statements(std::int64_t devicesBefore, std::int64_t irTotalBefore,
                       std::int64_t devicesAfter, std::int64_t irTotalAfter) {
  std::string text;
  WriteBypassStatements([&text](std::string_view piece) { text += piece; },
                        [&text] { text += '\n'; }, devicesBefore, irTotalBefore, devicesAfter,
                        irTotalAfter);
  return text;
}

TEST(BypassStatementsTest, ZeroCountsUseTheShortForm) {
  EXPECT_EQ(Statements(0, 0, 0, 0), "TDR 0;\nTIR 0;\nHDR 0;\nHIR 0;\n");
  EXPECT_EQ(Statements(0, 0, 1, 5),
            "TDR 0;\nTIR 0;\nHDR 1 TDI(0) SMASK (1);\nHIR 5 TDI(1F) SMASK (1F);\n");
  EXPECT_EQ(Statements(2, 14, 0, 0),
            "TDR 2 TDI(0) SMASK (3);\nTIR 14 TDI(3FFF) SMASK (3FFF);\nHDR 0;\nHIR 0;\n");
}

// Fields longer than one output piece must come out whole and in order.
TEST(BypassStatementsTest, LongFieldsAreWrittenCompletely) {
  // 40,003 bits are 10,000 full digits and 3 bits over, hence the leading 7; the run takes three
  // pieces of at most 4096. For 10,001 bits the zeros round up to 2501 digits, and the mask is a 1
  // and 2500 "F".
  const std::string tirFields(10'000, 'F');
  const std::string hdrZeros(2'501, '0');
  const std::string expected = "TDR 1 TDI(0) SMASK (1);\nTIR 40003 TDI(7" + tirFields +
                               ") SMASK (7" + tirFields + ");\nHDR 10001 TDI(" + hdrZeros +
                               ") SMASK (1" + std::string(2'500, 'F') +
                               ");\nHIR 8 TDI(FF) SMASK (FF);\n";
  EXPECT_EQ(Statements(1, 40'003, 10'001, 8), expected);
}

}  // namespace

}  // namespace zentar::chainprep
