#include "chainprep/questionnaire.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chainprep/answer_reader.h"
#include "chainprep/bypass_statements.h"
#include "chainprep/fpga_kinds.h"
#include "common/console.h"
#include "common/failure.h"
#include "common/text_writer.h"

namespace zentar::chainprep {

namespace {

constexpr char kConfigName[] = "scanload.cnf";
constexpr std::string_view kCountComplaint = "Please type a whole number of 0 or more.";
constexpr std::string_view kLengthComplaint = "Please type a whole number of 1 or more.";

struct InputEnded {};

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

// Asks until a whole number of at least `lowest` is typed.
std::int32_t Ask(std::istream& keyboard, std::string_view prompt, std::int32_t lowest,
                 std::string_view complaint) {
  for (;;) {
    PrintText(prompt);
    FlushConsole();
    const Answer answer = ReadAnswer(keyboard);
    if (answer.kind == AnswerKind::kInputEnded) throw InputEnded{};
    if (answer.kind == AnswerKind::kWholeNumber && answer.value >= lowest) return answer.value;
    PrintLine(complaint);
  }
}

// Asks the length of each device numbered from `firstNumber` on; adds them into `total`.
void AskLengths(std::istream& keyboard, std::int64_t firstNumber, std::int32_t count,
                std::int64_t& total, std::vector<std::string>& fileLines) {
  for (std::int64_t number = firstNumber; number < firstNumber + count; ++number) {
    const std::int32_t length =
        Ask(keyboard, "What is the instruction length of device #" + std::to_string(number) + " ?",
            1, kLengthComplaint);
    fileLines.push_back("// IR of device " + std::to_string(number) + " is " +
                        std::to_string(length));
    total += length;
  }
}

// Steps 4 to 11: every answer after the menu. The file lines are only collected here, so
// that a run whose input ends early leaves scanload.cnf empty.
void AskChain(std::istream& keyboard, ChainAnswers& answers, std::vector<std::string>& fileLines) {
  fileLines = {"// Initialise SVF file",
               "TRST OFF;",
               "ENDIR IDLE;",
               "ENDDR IDLE;",
               "STATE RESET IDLE;",
               "// set up the chain to bypass the unused JTAG devices"};
  answers.devicesBefore =
      Ask(keyboard, "How many JTAG devices are before the Nimblet FPGA in your chain ? >", 0,
          kCountComplaint);
  fileLines.push_back("// " + std::to_string(answers.devicesBefore) +
                      " Devices the before Nimblet FPGA");
  answers.devicesAfter =
      Ask(keyboard, "How many JTAG devices are after the Nimblet FPGA in your chain ? >", 0,
          kCountComplaint);
  fileLines.push_back("// " + std::to_string(answers.devicesAfter) + " Devices after Nimblet FPGA");

  PrintLengthGuide();
  AskLengths(keyboard, 1, answers.devicesBefore, answers.irTotalBefore, fileLines);
  const std::string fpgaLine = "*** Device number " +
                               std::to_string(std::int64_t{answers.devicesBefore} + 1) +
                               " is the FPGA with Nimblet II *** ";
  PrintLine(fpgaLine);
  fileLines.push_back("// " + fpgaLine);
  AskLengths(keyboard, std::int64_t{answers.devicesBefore} + 2, answers.devicesAfter,
             answers.irTotalAfter, fileLines);
}

// Steps 11 to 15: the results on the console and the whole file.
void WriteResults(const ChainAnswers& answers, const std::vector<std::string>& fileLines,
                  TextWriter& file) {
  PrintLine();
  PrintLine("Results:");
  PrintLine("========");
  PrintLine();
  for (const std::string& line : fileLines) file.WriteLine(line);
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
  file.Close();
}

}  // namespace

int RunQuestionnaire(std::istream& keyboard) {
  std::optional<TextWriter> file;
  try {
    file.emplace(kConfigName, Unfinished::KeptIfEmpty);
  } catch (const Failure&) {
    PrintText("File output error - cannot open scanload.cnf for writing");
    return 1;
  }

  ChainAnswers answers;
  std::vector<std::string> fileLines;
  try {
    PrintMenu();
    FlushConsole();
    const Answer choice = ReadAnswer(keyboard);
    if (choice.kind == AnswerKind::kInputEnded) throw InputEnded{};
    if (choice.kind != AnswerKind::kWholeNumber || choice.value < 1 ||
        choice.value > static_cast<std::int32_t>(FpgaKinds().size())) {
      PrintText("Error - out of range");
      return 1;
    }
    answers.fpgaChoice = choice.value;
    AskChain(keyboard, answers, fileLines);
  } catch (const InputEnded&) {
    PrintText("Error - input ended before all answers were given");
    return 1;
  }

  try {
    WriteResults(answers, fileLines, *file);
  } catch (const Failure&) {
    PrintLine();
    PrintText("File output error - cannot write scanload.cnf");
    return 1;
  }
  PrintLine("Done - You are now setup to run SCANLOAD!");
  return 0;
}

}  // namespace zentar::chainprep
