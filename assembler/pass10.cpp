#include "assembler/pass10.h"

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
    std::string line = "   ";
    for (std::size_t column = 0; column < 16; ++column) {
      // The space is the sign position of a number that is never negative.
      line += ' ';
      line += std::to_string(Hex5ToLong(state.memoryImage[16 * row + column]));
      line += column < 15 ? "," : ", ...";
    }
    output.WriteLine(line);
  }
  output.WriteLine("  ];");
  output.WriteLine("");
  output.WriteLine("  return;");
  output.Close();
}

}  // namespace zentar::assembler
