#include "memloc/nrt_output.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/failure.h"
#include "tests/support/test_support.h"

namespace zentar::memloc {

namespace {

constexpr std::size_t kReaderChunk = 1 << 16;  // what TextReader buffers at a time

struct Found {
  std::string name, site;
  bool operator==(const Found&) const = default;
};

std::vector<Found> Scan(const std::string& bytes) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "temp.nrt", bytes);
  TextReader reader((dir / "temp.nrt").string());
  BlockRamTable table;
  ScanNrtOutput(reader, table);
  std::vector<Found> found;
  for (std::size_t number = 1; number <= table.Count(); ++number)
    found.push_back({table.Entry(number).name, table.Entry(number).site});
  return found;
}

// The same work line by line with the shared line reader, as the reference.
std::vector<Found> ScanLineByLine(const std::string& bytes) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "temp.nrt", bytes);
  TextReader reader((dir / "temp.nrt").string());
  std::vector<Found> found;
  while (!reader.AtEnd()) {
    const std::string line = ReadTextLine(reader, TabHandling::KeepTabs);
    if (!IsBlockRamLine(line)) continue;
    const BlockRamEntry entry = ParseBlockRamLine(line);
    found.push_back({entry.name, entry.site});
  }
  return found;
}

TEST(ScanNrtOutput, TakesLinesWhateverTheirEnds) {
  const std::string ram = R"(inst "a" "RAMB16", placed RAMB16_X0Y1,)";
  const std::string other = R"(inst "b" "SLICE", placed SLICE_X0Y1,)";
  const struct {
    std::string bytes;
    std::vector<Found> expected;
  } cases[] = {
      {ram + "\r\n" + other + "\r\n" + ram, {{"a", "X0Y1"}, {"a", "X0Y1"}}},
      {other + "\r" + ram + "\r", {{"a", "X0Y1"}}},
      {ram + "\n", {{"a", "X0Y1"}}},
      {R"(inst "a" "RAMB16", placed RAMB16_X3Y4)", {{"a", "X3Y4"}}},  // no line end at all
      // A CR ends the site as it ends the line.
      {"inst \"a\" RAMB16_X7Y8\rY9\n", {{"a", "X7Y8"}}},
      // A TAB stays in the line, so it belongs to the name.
      {"inst \"a\tb\" RAMB16_X1Y1\n", {{"a\tb", "X1Y1"}}},
      // Nothing from the end mark on counts.
      {ram + "\n\x1a" + ram + "\n", {{"a", "X0Y1"}}},
      {"\x1a" + ram, {}},
      {"\n\r\n\n", {}},
      // "inst " counts only at the start of a line.
      {"net inst \"a\" RAMB16_X0Y1\n inst \"b\" RAMB16_X0Y2\n", {}},
      {"x\rinst \"c\" RAMB16_X0Y3", {{"c", "X0Y3"}}},
  };
  for (const auto& [bytes, expected] : cases)
    EXPECT_EQ(Scan(bytes), expected) << testing::PrintToString(bytes);
}

// Lines that cross the reader's buffer at every interesting place: within "inst ",
// right after it, within the name, at a line end, inside a CR LF pair, and lines
// longer than a whole buffer, taken or not.
TEST(ScanNrtOutput, AgreesWithTheLineReaderAcrossBufferEdges) {
  const std::string ram = R"(inst "cpu/rom" "RAMB16", placed RAMB16_X12Y34, cfg "")";
  for (std::size_t shift = 0; shift < ram.size() + 3; ++shift) {
    std::string bytes(kReaderChunk - shift, 'x');
    bytes[bytes.size() / 2] = '\n';
    bytes += "\r\n" + ram + "\r\n" + "inst \"plain\" SLICE\n" + ram;
    const auto expected = ScanLineByLine(bytes);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(Scan(bytes), expected) << "shift " << shift;
  }

  const std::string longName(3 * kReaderChunk, 'n');
  const std::string longRam = "inst \"" + longName + "\" RAMB16_X1Y2\n";
  const std::string longOther =
      "net \"" + longName + "\" RAMB16_X9Y9\n" + "inst " + longName + "\n";
  const std::string bytes = longOther + longRam + "inst \"k" + longName + "\" RAMB16_X3Y3";
  EXPECT_EQ(Scan(bytes), ScanLineByLine(bytes));
  EXPECT_EQ(Scan(bytes), (std::vector<Found>{{longName, "X1Y2"}, {"k" + longName, "X3Y3"}}));
}

// A dump that comes through a pipe cannot be read twice: long block-RAM lines are then
// gathered on the way, with the same result.
TEST(ScanNrtOutput, ReadsAPipeInOnePass) {
  const std::string longName(3 * kReaderChunk, 'n');
  const std::string bytes = "inst \"" + longName + "\" SLICE\n" + "inst \"" + longName +
                            "\" RAMB16_X1Y2\n" + "inst \"k\" RAMB16_X3Y3";
  test_support::TempDir dir;
  const std::string pipe = (dir / "temp.nrt").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::thread writer([&] { test_support::WriteFile(pipe, bytes); });
  std::vector<Found> found;
  {
    TextReader reader(pipe);
    EXPECT_FALSE(reader.CanGoBack());
    BlockRamTable table;
    ScanNrtOutput(reader, table);
    for (std::size_t number = 1; number <= table.Count(); ++number)
      found.push_back({table.Entry(number).name, table.Entry(number).site});
  }
  writer.join();
  EXPECT_EQ(found, (std::vector<Found>{{longName, "X1Y2"}, {"k", "X3Y3"}}));
}

// What a scan found, or the number of the failure it ended with.
std::string Outcome(const std::function<std::vector<Found>()>& scan) {
  try {
    std::string text;
    for (const Found& found : scan()) text += found.name + "@" + found.site + "|";
    return text;
  } catch (const Failure& failed) {
    return "failure " + std::to_string(failed.number);
  }
}

// Random dumps made of the pieces that matter ("inst " whole and split, block-RAM lines,
// both line ends, the end mark), long enough to cross buffer edges anywhere, scanned
// both ways.
TEST(ScanNrtOutput, AgreesWithTheLineReaderOnRandomDumps) {
  // Every piece that holds RAMB16 also holds its two quotes, so no dump ends early on a
  // broken block-RAM line; whole lines are rarer than the short pieces, so a dump holds
  // far fewer than 1000 block RAMs and every buffer edge is reached.
  const std::string shortPieces[] = {"inst ", "ins", "t ", "\r", "\n", "\r\n", " ", "x"};
  const std::string linePieces[] = {"net inst \"a\" RAMB16_X0Y0", "\ninst \"r\" RAMB16_X1Y2",
                                    "\rinst \"q\" SLICE_X1Y2", "\ninst \"p\" RAMB16"};
  std::mt19937 random(20261220);
  for (int dump = 0; dump < 200; ++dump) {
    std::string bytes;
    const std::size_t length = random() % (3 * kReaderChunk);
    while (bytes.size() < length)
      bytes += random() % 50 == 0 ? linePieces[random() % std::size(linePieces)]
                                  : shortPieces[random() % std::size(shortPieces)];
    if (!bytes.empty() && random() % 4 == 0) bytes.insert(random() % bytes.size(), 1, '\x1a');
    const std::string scanned = Outcome([&] { return Scan(bytes); });
    EXPECT_TRUE(scanned == Outcome([&] { return ScanLineByLine(bytes); }))
        << "dump " << dump << " of " << bytes.size() << " bytes";
  }
}

TEST(ScanNrtOutput, ReportsABrokenBlockRamLine) {
  try {
    Scan("inst \"ok\" RAMB16_X0Y0\ninst \"broken RAMB16_X0Y1\n");
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failed) {
    EXPECT_EQ(failed.number, 5);
  }
}

}  // namespace

}  // namespace zentar::memloc
