#include "memloc/ram_list.h"

#include "common/console.h"
#include "common/text.h"
#include "common/text_writer.h"

namespace zentar::memloc {

namespace {

std::size_t BlanksToNextZone(std::size_t column) {
  return kPrintZoneWidth - column % kPrintZoneWidth;
}

// Builds screen lines item by item, tracking the column as a screen would.
class ConsoleShaper {
 public:
  void Item(const std::string& text) {
    if (!current_.empty() && current_.size() + text.size() > kConsoleWidth) EndLine();
    current_ += text;
    // A line that is full (or that a long item ran past) ends with its item.
    lineEndedByItem_ = current_.size() >= kConsoleWidth;
    if (lineEndedByItem_) EndLine();
  }

  // The move to the next print zone; at the start of a line the item is already at one.
  void NextZone() {
    if (current_.empty()) return;
    const std::size_t zone = current_.size() + BlanksToNextZone(current_.size());
    if (zone + kPrintZoneWidth > kConsoleWidth) {
      EndLine();
      return;
    }
    current_.append(zone - current_.size(), ' ');
  }

  // The last item ends the line: also an empty one at the start of a line, which then
  // stays as an empty line. Only a line that its item filled has ended already.
  std::vector<std::string> Finish() {
    if (!lineEndedByItem_) EndLine();
    return std::move(lines_);
  }

 private:
  void EndLine() {
    lines_.push_back(std::move(current_));
    current_.clear();
  }

  std::string current_;
  std::vector<std::string> lines_;
  bool lineEndedByItem_ = false;
};

}  // namespace

std::string RamListFileLine(std::size_t number, const BlockRamEntry& entry) {
  std::string line = NumberItem(static_cast<long long>(number)) + ")";
  line.append(BlanksToNextZone(line.size()), ' ');
  line += entry.name;
  line.append(BlanksToNextZone(line.size()), ' ');
  line += entry.site;
  return line;
}

std::vector<std::string> RamListConsoleLines(std::size_t number, const BlockRamEntry& entry) {
  ConsoleShaper shaper;
  shaper.Item(NumberItem(static_cast<long long>(number)));
  shaper.Item(")");
  shaper.NextZone();
  shaper.Item(entry.name);
  shaper.NextZone();
  shaper.Item(entry.site);
  return shaper.Finish();
}

void WriteRamList(const std::string& designName, const BlockRamTable& table) {
  const std::string header = "Block RAMs found in design file '" + designName + "'";
  PrintLine();
  PrintLine(header);
  PrintLine();
  TextWriter file("ram_list.txt");
  file.WriteLine(header);
  file.WriteLine("");
  for (std::size_t number = 1; number <= table.Count(); ++number) {
    const BlockRamEntry& entry = table.Entry(number);
    for (const std::string& line : RamListConsoleLines(number, entry)) PrintLine(line);
    file.WriteLine(RamListFileLine(number, entry));
  }
  file.Close();
}

}  // namespace zentar::memloc
