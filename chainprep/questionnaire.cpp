#include "chainprep/questionnaire.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chain/chain_record.h"
#include "chainprep/answer_reader.h"
#include "chainprep/bypass_statements.h"
#include "chainprep/fpga_kinds.h"
#include "common/console.h"
#include "common/exit_status.h"
#include "common/failure.h"
#include "common/text_writer.h"

namespace zentar::chainprep {

namespace {

constexpr char kConfigName[] = "scanload.cnf";

// The range of a count of devices on one side of the FPGA and of an instruction length.
struct AnswerRange {
  std::int32_t lowest;
  std::int32_t highest;
};
constexpr AnswerRange kCountRange{0, chain::kMostDevicesOnASide};
constexpr AnswerRange kLengthRange{1, chain::kLongestInstruction};

// The answers of one run. Counts and lengths are in their ranges, so the sums, kept in 64
// bits, cannot overflow, and the lengths, kept for the chain check, need 64 KiB at most.
struct ChainAnswers {
  std::int32_t fpgaChoice = 0;
  std::int32_t devicesBefore = 0;
  std::int32_t devicesAfter = 0;
  std::int64_t irTotalBefore = 0;
  std::int64_t irTotalAfter = 0;
  std::vector<std::int32_t> lengths;  // of the other devices, from TDI to TDO
};

void PrintMenu() {
  PrintLine("Are you programming:");
  int choice = 1;
  for (const FpgaKind& kind : FpgaKinds()) {
    const std::string number = std::to_string(choice++);
    std::string line = "(" + number + ") A " + std::string(kind.menuName) + " device";
    if (!kind.partRange.empty()) line += " (" + std::string(kind.partRange) + ")";
    PrintLine(line);
  }
}

void PrintLengthGuide() {
  PrintLine("For instruction lengths, use the following guide, ");
  PrintLine("or the BSDL file for the device");
  for (const GuideRow& row : LengthGuide()) {
    std::string line(row.family);
    line.resize(40, ' ');
    PrintLine(line + "- " + std::to_string(row.instructionLength));
  }
  PrintLine();
}

// Where the answers come from. When they do not come from a terminal, which shows what is
// typed, each is echoed, so that a transcript reads as the session did.
struct Keyboard {
  std::istream& input;
  bool echo;
};

// The next answer; the end of the input is failure 62, as reading past the end of a file.
Answer NextAnswer(const Keyboard& keyboard) {
  FlushConsole();
  const Answer answer = ReadAnswer(keyboard.input, keyboard.echo ? Echo(PrintText) : Echo());
  if (answer.kind == AnswerKind::kInputEnded) throw Failure{failure::kInputPastEnd};
  if (keyboard.echo) PrintLine();
  return answer;
}

// Asks until a whole number in `range` is typed.
std::int32_t Ask(const Keyboard& keyboard, std::string_view prompt, AnswerRange range) {
  for (;;) {
    PrintText(prompt);
    const Answer answer = NextAnswer(keyboard);
    if (answer.kind == AnswerKind::kWholeNumber && answer.value >= range.lowest &&
        answer.value <= range.highest)
      return answer.value;
    PrintLine("Please type a whole number from " + std::to_string(range.lowest) + " to " +
              std::to_string(range.highest) + ".");
  }
}

// Asks the length of each device numbered from `firstNumber` on, writes each to the file
// as it comes, adds it to `total` and keeps it in `lengths`.
void AskLengths(const Keyboard& keyboard, std::int64_t firstNumber, std::int32_t count,
                std::int64_t& total, std::vector<std::int32_t>& lengths, TextWriter& file) {
  for (std::int64_t number = firstNumber; number < firstNumber + count; ++number) {
    const std::string device = std::to_string(number);
    const std::int32_t length =
        Ask(keyboard, "What is the instruction length of device #" + device + " ?", kLengthRange);
    file.WriteLine("// IR of device " + device + " is " + std::to_string(length));
    total += length;
    lengths.push_back(length);
  }
}

// Steps 4 to 10: every answer after the menu, each written to the file as it is typed.
void AskChain(const Keyboard& keyboard, ChainAnswers& answers, TextWriter& file) {
  for (std::string_view line :
       {"// Initialise SVF file", "TRST OFF;", "ENDIR IDLE;", "ENDDR IDLE;", "STATE RESET IDLE;",
        "// set up the chain to bypass the unused JTAG devices"})
    file.WriteLine(line);
  answers.devicesBefore = Ask(
      keyboard, "How many JTAG devices are before the Nimblet FPGA in your chain ? >", kCountRange);
  file.WriteLine("// " + std::to_string(answers.devicesBefore) +
                 " Devices the before Nimblet FPGA");
  answers.devicesAfter = Ask(
      keyboard, "How many JTAG devices are after the Nimblet FPGA in your chain ? >", kCountRange);
  file.WriteLine("// " + std::to_string(answers.devicesAfter) + " Devices after Nimblet FPGA");

  PrintLengthGuide();
  AskLengths(keyboard, 1, answers.devicesBefore, answers.irTotalBefore, answers.lengths, file);
  const std::string fpgaLine = "*** Device number " +
                               std::to_string(std::int64_t{answers.devicesBefore} + 1) +
                               " is the FPGA with Nimblet II *** ";
  PrintLine(fpgaLine);
  file.WriteLine("// " + fpgaLine);
  AskLengths(keyboard, std::int64_t{answers.devicesBefore} + 2, answers.devicesAfter,
             answers.irTotalAfter, answers.lengths, file);
}

// The whole chain, the FPGA included, for scanload's chain check; in the file only.
void WriteChainRecord(const ChainAnswers& answers, TextWriter& file) {
  chain::ChainDescription chain{answers.lengths, static_cast<std::size_t>(answers.devicesBefore)};
  const FpgaKind& fpga = FpgaKinds()[answers.fpgaChoice - 1];
  chain.lengths.insert(chain.lengths.begin() + answers.devicesBefore, fpga.instructionLength);
  file.WriteLine(chain::RecordLine(chain));
}

// Steps 11 to 14: the results, on the console and in the file, with the chain's record
// before the statements that bypass its other devices.
void WriteResults(const ChainAnswers& answers, TextWriter& file) {
  WriteChainRecord(answers, file);
  PrintLine();
  PrintLine("Results:");
  PrintLine("========");
  PrintLine();
  WriteBypassStatements(
      [&file](std::string_view text) {
        PrintText(text);
        file.WriteText(text);
      },
      [&file] {
        PrintLine();
        file.WriteLine("");
      },
      answers.devicesBefore, answers.irTotalBefore, answers.devicesAfter, answers.irTotalAfter);
  file.WriteLine("// Put FPGA into USER1 mode  ");
  const std::string_view user1Line = FpgaKinds()[answers.fpgaChoice - 1].user1Line;
  PrintLine(user1Line);
  file.WriteLine(user1Line);
}

}  // namespace

int RunQuestionnaire(std::istream& input, bool echo, Stage& stage) {
  const Keyboard keyboard{input, echo};
  stage = Stage::kCreatingFile;
  TextWriter file(kConfigName);
  stage = Stage::kAsking;

  PrintMenu();
  const Answer choice = NextAnswer(keyboard);
  if (choice.kind != AnswerKind::kWholeNumber || choice.value < 1 ||
      choice.value > static_cast<std::int32_t>(FpgaKinds().size())) {
    PrintText("Error - out of range");
    return exit_status::kFailure;
  }
  ChainAnswers answers;
  answers.fpgaChoice = choice.value;
  AskChain(keyboard, answers, file);
  WriteResults(answers, file);
  file.Close();
  PrintLine("Done - You are now setup to run SCANLOAD!");
  return exit_status::kSuccess;
}

}  // namespace zentar::chainprep
