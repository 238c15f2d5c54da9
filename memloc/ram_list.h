// The list line of one block RAM: in "ram_list.txt" with print zones of 14
// characters, and on the console shaped for 80 columns.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "memloc/block_ram_table.h"

namespace zentar::memloc {

constexpr std::size_t kPrintZoneWidth = 14;
constexpr std::size_t kConsoleWidth = 80;

// The file line: " 1 )", the name and the site, ")" and the name padded to the next zone.
std::string RamListFileLine(std::size_t number, const BlockRamEntry& entry);

// The same items on an 80-column screen: an item that does not fit the rest of a line
// starts a new one, as does an item whose zone would leave fewer than 14 columns.
std::vector<std::string> RamListConsoleLines(std::size_t number, const BlockRamEntry& entry);

// Prints the header and the list on the console and writes them to "ram_list.txt".
void WriteRamList(const std::string& designName, const BlockRamTable& table);

}  // namespace zentar::memloc
