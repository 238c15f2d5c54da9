// PASS 1: reads the source, echoes its non-blank lines and splits them into "pass1.dat".
#pragma once

#include <cstddef>
#include <string>

#include "assembler/workfiles.h"
#include "common/text_reader.h"

namespace zentar::assembler {

struct AssemblerState;

// Where a field stands in the line given to SplitLine: bytes [begin, end). An empty
// field stands where it would have begun.
struct ByteSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

struct FieldSpans {
  ByteSpan label, instruction, operand1, operand2;
};

// Label, instruction, operands and comment of a trimmed, non-blank source line, and where
// each stands when `spans` is given. The line is taken over, so that its comment, often
// most of a long line, is not copied.
FieldRecord SplitLine(std::string line, FieldSpans* spans = nullptr);

void RunPass1(AssemblerState& state, TextReader& source);

}  // namespace zentar::assembler
