// zendis as a program: its sources reassemble with the real zentar to the same image, and
// its filter answers through a pipe line by line, as a waveform viewer drives it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/hex.h"
#include "tests/support/case_folder.h"
#include "tests/support/resource_limits.h"
#include "tests/support/running_program.h"
#include "tests/support/test_support.h"

namespace zentar::zendis {

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

using Words = std::vector<std::uint32_t>;

// A full image as zentar writes it: 1024 lines of five upper-case digits and CR LF.
std::string HexFile(Words words) {
  words.resize(1024, 0);
  std::string text;
  for (std::uint32_t word : words) text += HexText(word, 5) + "\r\n";
  return text;
}

void CopyTemplates(const fs::path& directory) {
  for (const char* name : {"ROM_form.coe", "ROM_form.vhd", "ROM_form.v"})
    fs::copy_file(test_support::SourceRoot() / "examples" / name, directory / name);
}

// The line where two images first differ, for the failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::size_t position = 0;
  while (position < expected.size() && position < actual.size() &&
         expected[position] == actual[position])
    ++position;
  const std::size_t line = static_cast<std::size_t>(
      std::count(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
  return std::string("the images differ from line ").append(std::to_string(line + 1));
}

// zendis on the image, zentar on its source, then the two .hex files compared byte for byte.
void ExpectRoundTrip(const std::string& hexBytes, const std::string& what) {
  TempDir dir;
  WriteFile(dir / "image.hex", hexBytes);
  CopyTemplates(dir.path());
  const auto disassembled = test_support::Run(test_support::ProgramPath("zendis"),
                                              {"-o", "back.zas", "image.hex"}, dir.path());
  ASSERT_EQ(disassembled.exitStatus, 0) << what << ": " << disassembled.errors;
  const auto assembled =
      test_support::Run(test_support::ProgramPath("zentar"), {"back"}, dir.path());
  ASSERT_NE(assembled.output.find("ZENTAR successful."), std::string::npos)
      << what << ": zentar refused the source\n"
      << assembled.output.substr(assembled.output.size() > 2000 ? assembled.output.size() - 2000
                                                                : 0);
  const std::string reassembled = ReadFile(dir / "back.hex");
  ASSERT_TRUE(reassembled == hexBytes) << what << ": " << FirstDifference(hexBytes, reassembled);
}

TEST(RoundTrip, TheExampleProgram) {
  TempDir dir;
  fs::copy_file(test_support::SourceRoot() / "examples" / "demo.zas", dir / "demo.zas");
  CopyTemplates(dir.path());
  const auto run = test_support::Run(test_support::ProgramPath("zentar"), {"demo"}, dir.path());
  ASSERT_NE(run.output.find("ZENTAR successful."), std::string::npos) << run.output;
  ExpectRoundTrip(ReadFile(dir / "demo.hex"), "examples/demo.zas");
}

// Each zentar golden case that assembles: its .hex goes round once more.
TEST(RoundTrip, EveryZentarGoldenCaseThatSucceeds) {
  int succeeding = 0;
  for (const auto& entry :
       fs::directory_iterator(test_support::SourceRoot() / "tests" / "cases" / "zentar")) {
    const fs::path expected = entry.path() / "expected";
    const fs::path console =
        fs::exists(expected / "stdout") ? expected / "stdout" : expected / "stdout.crlf";
    if (!fs::exists(console) || ReadFile(console).find("ZENTAR successful.") == std::string::npos)
      continue;
    ++succeeding;
    const std::string name = entry.path().filename().string();
    TempDir dir;
    test_support::CopyCaseInputs(entry.path(), dir.path());
    std::map<std::string, std::string> environment;
    for (const std::string& line : test_support::ReadCaseLines(entry.path() / "env"))
      environment[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    test_support::Run(test_support::ProgramPath("zentar"),
                      test_support::ReadCaseLines(entry.path() / "args"), dir.path(), {},
                      environment);
    std::vector<fs::path> images;
    // The outputs go beside the source, which may be in a folder of its own.
    for (const auto& file : fs::recursive_directory_iterator(dir.path()))
      if (file.path().extension() == ".hex") images.push_back(file.path());
    ASSERT_EQ(images.size(), 1U) << name << ": one .hex expected";
    ExpectRoundTrip(ReadFile(images.front()), "zentar case " + name);
  }
  EXPECT_GE(succeeding, 6) << "the zentar cases that assemble were not found";
  std::cout << "round trip of " << succeeding << " zentar golden cases\n";
}

TEST(RoundTrip, ImagesAtTheLimits) {
  Words everyCellJumps(1024);  // more targets than the assembler takes labels
  for (std::uint32_t address = 0; address < 1024; ++address)
    everyCellJumps[address] = 0x35C00 | (1023 - address);
  Words noEncoding(1024, 0x3FFFF);
  Words vectorOnly(1024, 0);
  vectorOnly[0x3FF] = 0x343FF;
  const struct {
    std::string what;
    Words words;
  } cases[] = {
      {"an empty image", Words(1024, 0)},
      {"every cell a JUMP NC", everyCellJumps},
      {"every word without a statement", noEncoding},
      {"only the interrupt vector", vectorOnly},
      {"a jump into the empty end", {0x34200}},
  };
  for (const auto& [what, words] : cases) ExpectRoundTrip(HexFile(words), what);
}

// Random words, random jumps and calls, long runs of 00000, and words at 000 and 3FF.
Words RandomImage(std::mt19937& random) {
  std::uniform_int_distribution<std::uint32_t> anyWord(0, 0x3FFFF), address(0, 0x3FF),
      condition(0, 4), percent(0, 99), runLength(2, 300);
  const auto flow = [&] {
    const std::uint32_t opcode = percent(random) < 50 ? 0x34000 : 0x30000;
    const std::uint32_t cc = condition(random);
    const std::uint32_t target = percent(random) < 10 ? 0x3FF : address(random);
    return opcode | (cc == 0 ? 0 : 0x1000 | (cc - 1) << 10) | target;
  };
  Words words(1024, 0);
  for (std::size_t cell = 0; cell < words.size();) {
    const std::uint32_t kind = percent(random);
    if (kind < 15) {
      cell += runLength(random);  // a gap
    } else if (kind < 45) {
      words[cell++] = flow();
    } else if (kind < 50) {
      ++cell;  // a single 00000
    } else {
      words[cell++] = anyWord(random);
    }
  }
  if (percent(random) < 80) words.front() = flow();
  if (percent(random) < 80) words.back() = flow();
  return words;
}

TEST(RoundTrip, TwoHundredRandomImages) {
  std::mt19937 random(20261221);
  constexpr int kImages = 200;
  for (int image = 0; image < kImages; ++image)
    ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(
        HexFile(RandomImage(random)), std::string("random image ").append(std::to_string(image))));
  std::cout << "round trip of " << kImages << " random images\n";
}

// A viewer writes a word and waits for its answer before it writes the next, so each
// answer must come out whole while the input is still open.
TEST(Filter, AnswersEachLineBeforeTheNextIsSent) {
  TempDir dir;
  test_support::RunningProgram filter(test_support::ProgramPath("zendis"), {"--filter"},
                                      dir.path());
  const struct {
    std::string sent;
    std::string answer;
  } exchange[] = {
      {"354A3", "JUMP NZ, 0A3"},   {"05230", "INPUT s2, (s3)"}, {"zzzzz", "?"},
      {"2a000", "RETURN"},         {"3A000", "INST 3A000"},     {"", "?"},
      {"38001", "RETURNI ENABLE"},
  };
  std::string answers;
  for (const auto& [sent, answer] : exchange) {
    filter.Type(sent + "\n");
    answers += answer + "\n";
    ASSERT_TRUE(filter.WaitForOutput(answers, 10)) << "no answer to " << sent << " yet";
    EXPECT_EQ(filter.output(), answers);
  }
  EXPECT_EQ(filter.Wait(), 0);
  EXPECT_EQ(filter.output(), answers);
}

// Standard output as a caller can leave it: closed, or on a device that is always full.
enum class LostOutput { kClosed, kFull };

void LoseOutput(LostOutput how) {
  if (how == LostOutput::kClosed) {
    ::close(STDOUT_FILENO);
    return;
  }
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0 || ::dup2(full, STDOUT_FILENO) < 0) ::_exit(126);
}

// The source or the answers are all zendis gives: output that is lost is a failed run,
// with a word on standard error, never a quiet success.
TEST(StandardOutput, ALostResultFailsTheRun) {
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    LostOutput how;
  } cases[] = {
      {{"image.hex"}, "", LostOutput::kClosed},
      {{"image.hex"}, "", LostOutput::kFull},
      {{"--filter"}, "354A3\n", LostOutput::kClosed},
      {{"--filter"}, "354A3\n", LostOutput::kFull},
      {{"--help"}, "", LostOutput::kFull},
      {{"--version"}, "", LostOutput::kClosed},
  };
  for (const auto& [arguments, input, how] : cases) {
    SCOPED_TRACE(arguments.front() + (how == LostOutput::kClosed ? " >&-" : " > /dev/full"));
    TempDir dir;
    WriteFile(dir / "image.hex", HexFile({0x354A3}));
    const auto run =
        test_support::RunPrepared([how] { LoseOutput(how); }, test_support::ProgramPath("zendis"),
                                  arguments, dir.path(), input);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errors.find("standard output: error: cannot write: "), std::string::npos)
        << run.errors;
  }
}

// With -o the result goes to the file: a closed standard output takes nothing away.
TEST(StandardOutput, ClosedDoesNotMatterWhenTheSourceGoesToAFile) {
  TempDir dir;
  WriteFile(dir / "image.hex", HexFile({0x354A3}));
  const auto run = test_support::RunPrepared([] { LoseOutput(LostOutput::kClosed); },
                                             test_support::ProgramPath("zendis"),
                                             {"-o", "back.zas", "image.hex"}, dir.path());
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_NE(ReadFile(dir / "back.zas").find("JUMP NZ, "), std::string::npos);
}

// A line is judged as it comes: lines far longer than the memory the filter may use get
// their answers, and only a word can be one.
TEST(Filter, LinesLongerThanItsMemoryAreAnswered) {
  SKIP_WITHOUT_ADDRESS_LIMITS();
  constexpr std::size_t kLimit = 64 << 20;
  constexpr int kPiecesPerLine = 100;  // lines of 100 MiB
  const std::string zeroBytes(1 << 20, '\0'), zeroDigits(1 << 20, '0');
  // A line of NUL bytes, then a line of leading zeros before the digit 1, then a word.
  int piece = 0;
  const test_support::InputSource input = [&]() -> std::string {
    const int at = piece++;
    if (at < kPiecesPerLine) return zeroBytes;
    if (at == kPiecesPerLine) return "\n";
    if (at <= 2 * kPiecesPerLine) return zeroDigits;
    if (at == 2 * kPiecesPerLine + 1) return "1\n354A3\n";
    return {};
  };
  TempDir dir;
  const auto run = test_support::RunUnderAddressLimit(test_support::ProgramPath("zendis"),
                                                      {"--filter"}, dir.path(), kLimit, input);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.outputEnd, "?\nLOAD s0, 01\nJUMP NZ, 0A3\n");
}

}  // namespace

}  // namespace zentar::zendis
