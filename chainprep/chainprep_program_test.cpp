/*
 * Runs the built chainprep program in a temporary folder and checks what a user sees: the banner
 * date, the failure messages and the echo of answers. Most tests feed the answers through
 * RunChainprep, where standard input is no terminal and the program echoes them itself. The last
 * test needs a real terminal and gets one from tmux.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/support/test_support.h"

namespace zentar::chainprep {

namespace {

using test_support::TempDir;

test_support::RunResult RunChainprep(const std::filesystem::path& directory,
                                     const std::string& typed,
                                     const std::map<std::string, std::string>& environment = {}) {
  return test_support::Run(test_support::ProgramPath("chainprep"), {}, directory, typed,
                           environment);
}

// Returns the fourth line of the output. Lines are split at "\n" alone, so the "\r" of the line
// end stays and the expected texts include it.
std::string BannerDateLine(const std::string& output) {
  std::istringstream lines(output);
  std::string line;
  for (int number = 0; number < 4 && std::getline(lines, line); ++number) {
  }
  return line;
}

// Without a pinned date the banner shows the day of the build, in the compiler's form.
TEST(ChainprepBannerTest, BuildDateHasMonthPaddedDayAndYear) {
  TempDir work;
  // Choice 0 is outside the menu, so the run ends soon after the banner without asking about a
  // chain.
  const auto result = RunChainprep(work.path(), "0\n", {{"SOURCE_DATE_EPOCH", ""}});
  EXPECT_TRUE(
      std::regex_match(BannerDateLine(result.output),
                       std::regex("Build date (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                  "[ 123][0-9] [0-9]{4} - Version 0\\.4\r")))
      << result.output;
  EXPECT_EQ(result.errors.find("SOURCE_DATE_EPOCH"), std::string::npos);  // empty is unset
}

TEST(ChainprepBannerTest, PinnedDateIsThatDayInUtc) {
  struct DateCase {
    const char* seconds;
    const char* line;
  };
  // The last two cases lie at the edges of a day: 0 is the first second of 1970 and 946684799 the
  // last of 1999. Local time behind UTC would show the day before for the first, and local time
  // ahead of UTC the day after for the second.
  const DateCase cases[] = {
      {"1709820239", "Build date Mar  7 2024 - Version 0.4\r"},
      {"0", "Build date Jan  1 1970 - Version 0.4\r"},
      {"946684799", "Build date Dec 31 1999 - Version 0.4\r"},
  };
  for (const DateCase& c : cases) {
    TempDir work;
    const auto result = RunChainprep(work.path(), "0\n", {{"SOURCE_DATE_EPOCH", c.seconds}});
    EXPECT_EQ(BannerDateLine(result.output), c.line);
  }
}

// A file that cannot take the lines must not end in "Done".
TEST(ChainprepFileTest, WriteFailureIsReported) {
  TempDir work;
  // /dev/full can be opened but refuses every write for lack of space, so the expected message is
  // the one for writing, not for opening.
  std::filesystem::create_symlink("/dev/full", work / "scanload.cnf");
  const auto result = RunChainprep(work.path(), "1 0 0\n");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output.find("Done"), std::string::npos);
  EXPECT_TRUE(result.output.ends_with("\r\nFile output error - cannot write scanload.cnf"))
      << result.output;
}

// Endless input of wrong answers keeps asking, but input that ends always ends the run.
TEST(ChainprepInputTest, ManyBadAnswersThenEndOfInput) {
  TempDir work;
  std::string typed = "2\n";
  for (int i = 0; i < 20000; ++i) typed += "no ";
  const auto result = RunChainprep(work.path(), typed);
  // A loop that missed the end of the input would ask forever and show up here as a timeout.
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(result.output.ends_with("? >Error - input ended before all answers were given"));
  EXPECT_FALSE(std::filesystem::exists(work / "scanload.cnf"));
}

// A terminal shows what is typed itself: there the answers must not appear twice.
TEST(ChainprepInputTest, TerminalShowsTheAnswersOnce) {
  REQUIRE_TOOL("tmux");
  TempDir work;
  // A server of its own, so that no other tmux session is touched.
  const std::string socket = "zentar-chainprep-" + std::to_string(::getpid());
  const auto tmux = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"tmux", "-L", socket});
    return test_support::Run("/usr/bin/env", arguments, work.path());
  };
  // The sleep keeps the pane open after the program ends, so its last screen can still be
  // captured. 220 columns keep the two prompts, which follow each other on one line, from
  // wrapping.
  ASSERT_EQ(tmux({"new-session", "-d", "-x", "220", "-y", "60",
                  test_support::ProgramPath("chainprep") + "; sleep 30"})
                .exitStatus,
            0);
  std::string screen;
  for (int attempt = 0; attempt < 100 && screen.find("Done") == std::string::npos; ++attempt) {
    // The keys go out once, after about half a second, to let the menu appear first. The loop
    // gives up after 100 rounds, at least ten seconds.
    if (attempt == 5) tmux({"send-keys", "1 0 0", "Enter"});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    screen = tmux({"capture-pane", "-p"}).output;
  }
  tmux({"kill-server"});
  // The terminal shows the typed line once, below the menu. With no echo from the program, the
  // second prompt follows the first directly.
  EXPECT_NE(screen.find("(4) A mid-range FPGA device\n1 0 0\nHow many JTAG devices are before the "
                        "Nimblet FPGA in your chain ? >How many JTAG devices are after"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Done - You are now setup to run SCANLOAD!"), std::string::npos) << screen;
}

}  // namespace

}  // namespace zentar::chainprep
