// The source that zendis writes for a memory image: one statement per occupied cell,
// labels where JUMP and CALL land, ADDRESS over runs of empty cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentar::zendis {

// Which of the 1024 cells of `image` get a statement; `targeted` marks the cells where a
// JUMP or CALL lands. 00000 is both LOAD s0, 00 and an empty cell, so a cell holding it
// is written only where a JUMP or CALL lands or when it stands alone before another
// word; longer runs are skipped with ADDRESS, and empty cells at the end are left out.
std::vector<bool> CellsToWrite(const std::vector<std::uint32_t>& image,
                               const std::vector<bool>& targeted);

// The lines of the source, without line ends; zentar assembles them to the same image.
// `words` may be shorter than 1024: the rest hold 00000. Targets get labels up to the
// assembler's 1000; any further ones stay addresses.
std::vector<std::string> SourceLines(std::string_view imageName,
                                     const std::vector<std::uint32_t>& words);

// "L_0A3": cannot be taken for a register, a value, a condition or an instruction.
std::string LabelName(std::uint32_t address);

}  // namespace zentar::zendis
