/*
 * Writes the coefficient file: first the template's non-empty lines with the program name filled
 * in, then the memory image as rows of sixteen words.
 */
#include "assembler/pass7.h"

#include "assembler/state.h"
#include "assembler/templates.h"
#include "common/console.h"
#include "common/text_reader.h"
#include "common/text_writer.h"

namespace zentar::assembler {

void RunPass7(AssemblerState& state) {
  PrintLine("PASS 7 - Writing coefficient file");
  PrintLine("           " + state.coeName);
  PrintLine();
  state.stage = Stage::CoeTemplate;
  // Opened before the output, so a missing template fails before an output file is created.
  TextReader source(kCoeTemplate);
  TextWriter output(state.coeName, Unfinished::KeptIfEmpty);
  do {
    std::string line = ReadTextLine(source, TabHandling::TabsToSpaces);
    if (line.empty()) continue;
    ReplaceFirst(line, "{name}", ProgramName(state));
    output.WriteLine(line);
  } while (!source.AtEnd());

  for (std::size_t row = 0; row < kMemoryWords / 16; ++row) {
    std::string line;
    for (std::size_t column = 0; column < 16; ++column) {
      if (column > 0) line += ", ";
      line += state.memoryImage[16 * row + column];
    }
    // Commas join the rows into one list, which the last row closes with a semicolon.
    line += row + 1 < kMemoryWords / 16 ? "," : ";";
    output.WriteLine(line);
  }
  output.Close();
}

}  // namespace zentar::assembler
