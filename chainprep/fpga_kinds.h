// The kinds of FPGA the menu offers and the instruction-length guide shown to the user.
#pragma once

#include <span>
#include <string_view>

namespace zentar::chainprep {

struct FpgaKind {
  std::string_view menuName;   // shown as "(n) A <menuName> device"
  std::string_view partRange;  // shown in parentheses after the name; empty for none
  std::string_view user1Line;  // loads USER1; its spacing differs between kinds on purpose
  int instructionLength;       // the FPGA's, as the USER1 line shifts it
};

// Menu choices 1 to 4, in menu order.
std::span<const FpgaKind> FpgaKinds();

struct GuideRow {
  std::string_view family;
  int instructionLength;
};

std::span<const GuideRow> LengthGuide();

}  // namespace zentar::chainprep
