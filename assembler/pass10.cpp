#include "assembler/pass10.h"

#include <algorithm>
#include <charconv>

#include "assembler/memory_words.h"
#include "assembler/state.h"
#include "common/console.h"
#include "common/text_writer.h"

namespace zentar::assembler {

void RunPass10(AssemblerState& state) {
  PrintLine("PASS 10 - Writing Modelsmith memory definition file");
  PrintLine("           " + state.mName);
  PrintLine();
  TextWriter output(state.mName, Unfinished::KeptIfEmpty);
  output.WriteLine("function bits = fill_" + ProgramName(state) + "_program_store()");
  output.WriteLine("  bits = [ ...");
  for (std::size_t row = 0; row < kMemoryWords / 16; ++row) {
    // Each number takes 7 digits at most, with its blank and the comma after it.
    char line[3 + 16 * 9 + 4];
    char* to = std::copy_n("   ", 3, line);
    for (std::size_t column = 0; column < 16; ++column) {
      // The space is the sign position of a number that is never negative.
      *to++ = ' ';
      to = std::to_chars(to, line + sizeof line, Hex5ToLong(state.memoryImage[16 * row + column]))
               .ptr;
      *to++ = ',';
    }
    to = std::copy_n(" ...", 4, to);
    output.WriteLine({line, static_cast<std::size_t>(to - line)});
  }
  output.WriteLine("  ];");
  output.WriteLine("");
  output.WriteLine("  return;");
  output.Close();
}

}  // namespace zentar::assembler
