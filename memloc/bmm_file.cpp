#include "memloc/bmm_file.h"

#include "common/design_name.h"
#include "common/text_writer.h"

namespace zentar::memloc {

std::string SpaceName(const std::string& bmmName) {
  const std::string_view name = NameWithoutFolders(bmmName);
  return std::string(name.substr(0, name.size() - 4)) + "_nimblet_rom";
}

namespace {

std::vector<std::string> BmmLines(const std::string& bmmName, const BlockRamEntry& entry) {
  // The type and range are those of the processor's program memory, whatever the
  // design's own block-RAM lines said.
  return {
      "ADDRESS_SPACE " + SpaceName(bmmName) + " RAMB18 INDEX_ADDRESSING [0x00000000:0x000003FF]",
      "     BUS_BLOCK",
      "     " + entry.name + " [17:0] PLACED = " + entry.site + ";",
      "     END_BUS_BLOCK;",
      "END_ADDRESS_SPACE;",
  };
}

}  // namespace

void WriteBmmFile(const std::string& bmmName, const BlockRamEntry& entry) {
  // A map cut short would point the memory-update tool at the wrong block RAM: the
  // writer puts it in place only whole.
  TextWriter file(bmmName);
  for (const std::string& line : BmmLines(bmmName, entry)) file.WriteLine(line);
  file.Close();
}

}  // namespace zentar::memloc
