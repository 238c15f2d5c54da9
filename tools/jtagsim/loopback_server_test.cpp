#include "tools/jtagsim/loopback_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace zentar::jtagsim {
namespace {

// A player in a thread of the test: sends `bytes`, then reads until the server hangs up.
std::string PlayAgainst(int port, const std::string& bytes) {
  const int player = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  std::string answers;
  if (::connect(player, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::write(player, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
    char buffer[64];
    for (ssize_t got; (got = ::read(player, buffer, sizeof buffer)) > 0;)
      answers.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(player);
  return answers;
}

// Reads are answered in order, and the session ends at Q, with no answer for what follows.
TEST(LoopbackServerTest, AnswersReadsUntilThePlayerQuits) {
  JtagChain chain({}, FpgaFamily{6, 0x02}, {});
  BitbangSession session(chain);
  LoopbackServer server;
  std::string answers;
  std::thread player([&] { answers = PlayAgainst(server.port(), "R04R26R04R04R15RQR"); });
  server.Serve(session, 10);
  player.join();
  // TDO is undriven (1) outside Shift-DR; there it shows the bypass bit: 0, then the 1 sent.
  EXPECT_EQ(answers, "111101");
  EXPECT_EQ(chain.devices()[0].state(), TapState::kShiftDr);
}

TEST(LoopbackServerTest, GivesUpWhenNoPlayerComes) {
  JtagChain chain({}, FpgaFamily{6, 0x02}, {});
  BitbangSession session(chain);
  LoopbackServer server;
  EXPECT_THROW(server.Serve(session, 1), std::runtime_error);
}

}  // namespace
}  // namespace zentar::jtagsim
