// jtagsim: a simulated JTAG chain with the ZENTAR program loader behind the FPGA, served to
// OpenOCD's remote_bitbang adapter over loopback TCP. When the player quits or hangs up, the
// report (final instructions, release, loader memory) goes to the --report file.
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/jtagsim/bitbang_session.h"
#include "tools/jtagsim/jtag_chain.h"
#include "tools/jtagsim/loopback_server.h"

namespace {

using zentar::jtagsim::BitbangSession;
using zentar::jtagsim::JtagChain;

constexpr const char* kUsage =
    "usage: jtagsim --fpga CHOICE [--before LENGTHS] [--after LENGTHS] --report FILE\n"
    "               [--wait SECONDS]\n"
    "Serves a JTAG chain to OpenOCD's remote_bitbang adapter on a loopback TCP port,\n"
    "named on standard output once it listens:\n"
    "the devices before the FPGA, the FPGA of menu choice 1 to 4 with the program loader\n"
    "behind USER1, the devices after it. LENGTHS are instruction-register lengths in\n"
    "chain order from TDI, separated by commas. SECONDS (default 60) bounds every wait\n"
    "for the player. When the player quits, the report is written to FILE.\n";

// Without --fpga the choice stays 0 and goes through the same lookup in main as a typed number;
// empty lists put no devices on that side.
struct Options {
  int fpgaChoice = 0;
  std::vector<int> before;
  std::vector<int> after;
  std::string report;
  int waitSeconds = 60;
};

// "4,6,8" gives {4, 6, 8} and an empty text gives no lengths. An empty item, as in "4,,8", makes
// std::stoi throw, which ParseOptions turns into a usage error.
std::vector<int> Lengths(const std::string& text) {
  std::vector<int> lengths;
  std::istringstream items(text);
  for (std::string item; std::getline(items, item, ',');) lengths.push_back(std::stoi(item));
  return lengths;
}

// None when an option is unknown, lacks its value or a number does not read as one.
std::optional<Options> ParseOptions(int argc, char** argv) try {
  Options options;
  // Names and values are taken in pairs, so a last name without a value ends the loop unread and
  // is left to the argc test below.
  for (int index = 1; index + 1 < argc; index += 2) {
    const std::string name = argv[index], value = argv[index + 1];
    if (name == "--fpga")
      options.fpgaChoice = std::stoi(value);
    else if (name == "--before")
      options.before = Lengths(value);
    else if (name == "--after")
      options.after = Lengths(value);
    else if (name == "--report")
      options.report = value;
    else if (name == "--wait")
      options.waitSeconds = std::stoi(value);
    else
      return std::nullopt;
  }
  // argv[0] counts too, so whole pairs make argc odd: two options with their values give 5, and an
  // even argc means a name has no value.
  if (argc % 2 == 0 || options.report.empty()) return std::nullopt;
  return options;
} catch (const std::logic_error&) {
  // Both std::stoi failures, invalid_argument and out_of_range, derive from logic_error, so those
  // thrown inside Lengths end here too.
  return std::nullopt;
}

[[noreturn]] void Fail(const std::string& text) {
  std::cerr << "jtagsim: " << text << '\n';
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  const auto fpga = zentar::jtagsim::FpgaForChoice(options->fpgaChoice);
  if (!fpga) Fail("--fpga takes a menu choice 1 to 4");
  ::signal(SIGPIPE, SIG_IGN);
  try {
    JtagChain chain(options->before, *fpga, options->after);
    BitbangSession session(chain);
    zentar::jtagsim::LoopbackServer server;
    // std::endl flushes, so a program reading the port through a pipe gets it before Serve starts.
    std::cout << "jtagsim: listening on 127.0.0.1 port " << server.port() << std::endl;
    server.Serve(session, options->waitSeconds);

    // Opened only after Serve returns, so a session that ends in an exception leaves an earlier
    // report untouched.
    std::ofstream report(options->report, std::ios::binary | std::ios::trunc);
    WriteReport(chain, report);
    // Closing first writes out what is still buffered, so the one test below covers opening,
    // writing and closing.
    report.close();
    if (!report) Fail("cannot write " + options->report);
    std::cout << "jtagsim: " << session.risingEdges() << " clocks, " << chain.loader().updates()
              << " loader updates" << std::endl;
  } catch (const std::exception& error) {
    Fail(error.what());
  }
  return 0;
}
