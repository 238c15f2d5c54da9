// The chain questionnaire: asks for the FPGA and its neighbours on the JTAG chain and
// writes scanload.cnf, the SVF statements that scanload puts at the head of every file.
#pragma once

#include <cstdint>
#include <istream>

namespace zentar::chainprep {

// The answers of one run. Counts are 0 or more and lengths 1 or more, so the sums, kept
// in 64 bits, cannot overflow.
struct ChainAnswers {
  std::int32_t fpgaChoice = 0;
  std::int32_t devicesBefore = 0;
  std::int32_t devicesAfter = 0;
  std::int64_t irTotalBefore = 0;
  std::int64_t irTotalAfter = 0;
};

// The whole run after the banner, reading answers from `keyboard`; returns the exit status.
int RunQuestionnaire(std::istream& keyboard);

}  // namespace zentar::chainprep
