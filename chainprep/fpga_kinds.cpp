#include "chainprep/fpga_kinds.h"

namespace zentar::chainprep {

namespace {

// Choices 2 and 3 are one family, split by part size because its instruction length grows.
constexpr FpgaKind kFpgaKinds[] = {
    {"low-cost FPGA", "", "SIR 6 TDI (02) SMASK (3f);", 6},
    {"high-density FPGA", "below 30,000 logic cells", "SIR 10 TDI(3C2) SMASK (3FF);", 10},
    {"high-density FPGA", "30,000 logic cells or more", "SIR 14 TDI(3FC2) SMASK (3FFF);", 14},
    {"mid-range FPGA", "", "SIR 6 TDI (02) SMASK (3f);", 6},
};

// Rows 5, 9, 10 and 3 are the families of menu choices 1, 2, 3 and 4.
constexpr GuideRow kLengthGuide[] = {
    {"Older small FPGA", 3},
    {"Small CPLD", 5},
    {"Mid-range FPGA", 6},
    {"Older mid-range FPGA", 4},
    {"Low-cost FPGA", 6},
    {"Serial configuration PROM", 8},
    {"Large CPLD", 8},
    {"Parallel configuration PROM", 16},
    {"High-density FPGA, below 30,000 cells", 10},
    {"High-density FPGA, from 30,000 cells", 14},
};

}  // namespace

std::span<const FpgaKind> FpgaKinds() { return kFpgaKinds; }

std::span<const GuideRow> LengthGuide() { return kLengthGuide; }

}  // namespace zentar::chainprep
