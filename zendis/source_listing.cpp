/*
 * Turns a memory image into lines of assembler source. SourceLines fills the image up to the whole
 * memory, decodes every cell and derives three tables indexed by address: cells that are jumped
 * to, cells that get a statement, and cells that get a label. A single pass in address order then
 * writes the statements, with an ADDRESS line wherever cells were left out.
 */
#include "zendis/source_listing.h"

#include "common/hex.h"
#include "isa/decoder.h"
#include "isa/word.h"

namespace zentar::zendis {

namespace {

using isa::kMemoryWords;

constexpr std::uint32_t kInterruptVector = 0x3FF;
constexpr std::size_t kLabelWidth = 7;       // "L_0A3: "
constexpr std::size_t kStatementWidth = 18;  // "DISABLE INTERRUPT" and a space

// Cuts or pads to exactly kMemoryWords, so the loops below can index every address without a
// bounds check.
std::vector<std::uint32_t> FullImage(const std::vector<std::uint32_t>& words) {
  std::vector<std::uint32_t> image(
      words.begin(),
      words.begin() + static_cast<std::ptrdiff_t>(std::min(words.size(), kMemoryWords)));
  image.resize(kMemoryWords, 0);
  return image;
}

// Several jumps to one cell set the same flag, so a cell counts once towards the label limit.
// Targets index the table unchecked and must be below kMemoryWords.
std::vector<bool> Targets(const std::vector<isa::DecodedStatement>& statements) {
  std::vector<bool> targeted(kMemoryWords, false);
  for (const auto& statement : statements)
    if (statement.target) targeted[*statement.target] = true;
  return targeted;
}

// The assembler takes at most kMaxLabels labels; targets beyond them, from the top of
// memory, are written as addresses.
std::vector<bool> Labelled(const std::vector<bool>& targeted) {
  std::vector<bool> labelled = targeted;
  std::size_t count = 0;
  // Only targeted cells raise the count, and going upwards lets the lowest addresses keep their
  // labels.
  for (std::size_t address = 0; address < kMemoryWords; ++address)
    if (labelled[address] && ++count > isa::kMaxLabels) labelled[address] = false;
  return labelled;
}

std::string Line(std::string_view label, std::string_view statement, std::string_view comment) {
  std::string line(label);
  // resize would also cut a longer label; "L_0A3:" takes six of the seven columns.
  line.resize(kLabelWidth, ' ');
  line += statement;
  // Only pads: a longer statement pushes its comment to the right instead of losing its end.
  if (line.size() < kLabelWidth + kStatementWidth) line.resize(kLabelWidth + kStatementWidth, ' ');
  return line + "; " + std::string(comment);
}

// `to` is the next cell written and must be above `from`; the skipped range ends one before it.
// From 008 to 3FF gives ADDRESS 3FF with the comment 008-3FE.
std::string AddressLine(std::size_t from, std::size_t to) {
  const std::string skipped =
      to - from == 1 ? HexText(static_cast<std::uint32_t>(from), 3) + " holds 00000"
                     : HexText(static_cast<std::uint32_t>(from), 3) + "-" +
                           HexText(static_cast<std::uint32_t>(to - 1), 3) + " hold 00000";
  return Line({}, std::string("ADDRESS ").append(HexText(static_cast<std::uint32_t>(to), 3)),
              skipped);
}

}  // namespace

std::string LabelName(std::uint32_t address) {
  return std::string("L_").append(HexText(address, 3));
}

std::vector<bool> CellsToWrite(const std::vector<std::uint32_t>& image,
                               const std::vector<bool>& targeted) {
  std::vector<bool> written(kMemoryWords, false);
  for (std::size_t address = 0; address < kMemoryWords;) {
    if (image[address] != 0) {
      written[address++] = true;
      continue;
    }
    std::size_t end = address;
    while (end < kMemoryWords && image[end] == 0) ++end;
    // Judged on the whole run of zeros, before targets split it. With zeros at 004 and 005 and a
    // jump to 005, the run has length two, so 004 is skipped although it is the only cell left
    // out. A single zero in the last cell has no word after it and does not count as alone.
    const bool alone = end - address == 1 && end < kMemoryWords;
    for (; address < end; ++address) written[address] = alone || targeted[address];
  }
  return written;
}

std::vector<std::string> SourceLines(std::string_view imageName,
                                     const std::vector<std::uint32_t>& words) {
  const std::vector<std::uint32_t> image = FullImage(words);
  std::vector<isa::DecodedStatement> statements;
  statements.reserve(kMemoryWords);
  for (std::uint32_t word : image) statements.push_back(isa::Decode(word));
  const std::vector<bool> targeted = Targets(statements);
  const std::vector<bool> written = CellsToWrite(image, targeted);
  // A labelled cell is also a targeted one, and CellsToWrite writes every targeted cell, so each
  // label used in an operand is defined on some line.
  const std::vector<bool> labelled = Labelled(targeted);

  std::vector<std::string> lines = {
      std::string("; Disassembled by zendis from ").append(imageName).append("."),
      "; zentar assembles this source back to the same memory image. Cells holding 00000",
      "; are skipped with ADDRESS, except where a JUMP or CALL lands and a single one",
      "; between other words: those read LOAD s0, 00.",
  };
  std::size_t next = 0;  // the address the assembler would place the next statement at
  for (std::size_t address = 0; address < kMemoryWords; ++address) {
    if (!written[address]) continue;
    // Asked only at a written cell, so empty cells at the end produce no ADDRESS. After 003,
    // `next` is 004; if 005 is written next, ADDRESS 005 comes first.
    if (address > next) lines.push_back(AddressLine(next, address));
    const auto cell = static_cast<std::uint32_t>(address);
    isa::DecodedStatement statement = statements[address];
    // Replaces just the operand holding the address, so a condition stays: 35402 reads JUMP NZ,
    // L_002. A target without a label keeps the decoder's text.
    if (statement.target && labelled[*statement.target])
      statement.operands[statement.targetOperand] = LabelName(*statement.target);
    std::string comment = HexText(cell, 3) + " " + HexText(image[address], 5);
    if (!statement.noEncoding.empty()) comment += " no statement: " + statement.noEncoding;
    if (cell == kInterruptVector) comment += " interrupt vector";
    lines.push_back(Line(labelled[address] ? LabelName(cell) + ":" : std::string(),
                         isa::StatementText(statement.instruction, statement.operands), comment));
    next = address + 1;
  }
  return lines;
}

}  // namespace zentar::zendis
