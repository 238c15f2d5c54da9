// Template copying and INIT field filling, shared by PASS 7 to PASS 9.
#pragma once

#include <string>
#include <string_view>

#include "assembler/state.h"

namespace zentar::assembler {

// The templates PASS 7 to 9 read; no output may ever take one of these names.
inline constexpr const char* kCoeTemplate = "ROM_form.coe";
inline constexpr const char* kVhdTemplate = "ROM_form.vhd";
inline constexpr const char* kVTemplate = "ROM_form.v";

// The 64 hex digits of an INIT or INITP field (`field` is the text between the
// braces, such as "INIT_1A" or "INITP_03"), highest address leftmost. An index
// that is not two upper-case hex digits gives the empty text; words beyond the
// memory read as "00000".
std::string BuildInitString(const AssemblerState& state, std::string_view field);

// Replaces the first occurrence of `placeholder` in `line`, if any.
void ReplaceFirst(std::string& line, std::string_view placeholder, std::string_view text);

// Fills one template line after the preamble: the first "{name}", the first
// "{timestamp}", then the INIT field whose braces are the first of the line.
std::string FillTemplateLine(const AssemblerState& state, std::string line);

// PASS 8 and PASS 9: sets `stage`, opens the template, then the output, and copies
// every non-empty line after the first "{begin template}" line, filled.
void WriteMemoryDefinition(AssemblerState& state, Stage stage, const std::string& templateName,
                           const std::string& outputName);

}  // namespace zentar::assembler
