#include "assembler/pass11.h"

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
    const std::string number = std::to_string(Hex5ToLong(word));
    dec.WriteLine(" " + number + " ");
  }
  hex.Close();
  dec.Close();
  mem.Close();
}

}  // namespace zentar::assembler
