// Where the player connects: one loopback TCP connection, played through a BitbangSession.
// Not a Unix socket: OpenOCD's adapter gives up at the first write that would block, and a
// Unix socket holds only about 85 KB of its small writes, a fraction of one load; a TCP
// receive buffer grows, and may be made large.
#pragma once

#include "tools/jtagsim/bitbang_session.h"

namespace zentar::jtagsim {

class LoopbackServer {
 public:
  // Listens on 127.0.0.1, on a port the system picks. Throws std::runtime_error.
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // Takes one connection and plays `session` until the player quits or hangs up. Throws
  // std::runtime_error when nothing comes for `waitSeconds`, or on a socket error.
  void Serve(BitbangSession& session, int waitSeconds);

 private:
  int listener_ = -1;
  int port_ = 0;
};

}  // namespace zentar::jtagsim
