#include "assembler/pass11.h"

#include <charconv>

#include "assembler/memory_words.h"
#include "assembler/state.h"
#include "common/console.h"
#include "common/text_writer.h"

namespace zentar::assembler {

void RunPass11(AssemblerState& state) {
  PrintLine("PASS 11 - Writing memory definition files");
  PrintLine("           " + state.hexName);
  PrintLine("           " + state.decName);
  PrintLine("           " + state.memName);
  PrintLine();
  // An empty image under its name would load nothing, yet look like one to scanload and
  // the memory-update tool: after a failure (the third file cannot be opened, say) each
  // of the three is whole or absent, never left empty.
  TextWriter hex(state.hexName);
  TextWriter dec(state.decName);
  TextWriter mem(state.memName);
  mem.WriteLine("@00000000");
  for (const std::string& word : state.memoryImage) {
    hex.WriteLine(word);
    mem.WriteLine(word);
    // " 1234 ": the number between the blanks of its sign and its end.
    // Larger than the 9 characters it takes, as the compiler cannot bound its length.
    char number[32] = {' '};
    char* end = std::to_chars(number + 1, number + 16, Hex5ToLong(word)).ptr;
    *end++ = ' ';
    dec.WriteLine({number, static_cast<std::size_t>(end - number)});
  }
  hex.Close();
  dec.Close();
  mem.Close();
}

}  // namespace zentar::assembler
