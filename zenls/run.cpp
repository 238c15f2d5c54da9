#include "zenls/run.h"

#include <csignal>
#include <cstdio>
#include <iostream>

#include "common/freed_memory.h"
#include "common/version.h"
#include "zenls/command_line.h"
#include "zenls/framing.h"
#include "zenls/server.h"

namespace zentar::zenls {

int Serve(std::istream& input, std::ostream& output, std::ostream& log) {
  Server server([&log](std::string_view line) { log << "zenls: " << line << '\n' << std::flush; });
  FrameReader reader(input);
  for (;;) {
    Frame frame = reader.Next();
    if (frame.kind == Frame::Kind::End) {
      if (!frame.problem.empty()) log << "zenls: " << frame.problem << '\n';
      log << "zenls: the input ended without exit\n" << std::flush;
      return server.ExitStatus();
    }
    std::vector<std::string> answers;
    if (frame.kind == Frame::Kind::Skipped) {
      log << "zenls: frame skipped: " << frame.problem << '\n' << std::flush;
      continue;
    }
    json message = json::parse(frame.body, nullptr, false);
    answers = message.is_discarded() ? server.Unreadable("the body does not parse")
                                     : server.Handle(message);
    message = nullptr;
    for (const std::string& answer : answers) WriteFrame(output, answer);
    output.flush();
    if (!output) {
      log << "zenls: the answers cannot be written\n" << std::flush;
      return exit_status::kEndedWithoutShutdown;
    }
    if (server.exitRequested()) return server.ExitStatus();
  }
}

int RunZenls(const std::vector<std::string>& arguments) {
  const CommandLine command = ParseCommandLine(arguments);
  switch (command.action) {
    case Action::Help:
      std::cout << HelpText();
      return exit_status::kSuccess;
    case Action::Version:
      std::cout << "zenls (ZENTAR tool chain) " << kToolChainVersion << '\n';
      return exit_status::kSuccess;
    case Action::UsageError:
      std::cerr << "zenls: error: " << command.problem << "\nTry 'zenls --help'.\n";
      return exit_status::kUsageError;
    case Action::Serve:
      break;
  }
  // A client that goes away mid-answer ends the server through a failed write, not a
  // signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::ios::sync_with_stdio(false);
  // Each change makes and frees an analysis and its diagnostics' text: handed back, they
  // cost about a fifth of a change's time in page faults on the next.
  KeepFreedMemoryForReuse();
  return Serve(std::cin, std::cout, std::cerr);
}

}  // namespace zentar::zenls
