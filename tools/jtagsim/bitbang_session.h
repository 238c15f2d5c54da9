// The byte protocol of OpenOCD's remote_bitbang adapter, acted out on a chain: '0'..'7' set
// TCK, TMS and TDI (4 x TCK + 2 x TMS + TDI), 'R' reads TDO, 'r'..'u' set TRST and SRST,
// 'B'/'b' drive a LED, 'Q' ends the session.
#pragma once

#include <string>
#include <string_view>

#include "tools/jtagsim/jtag_chain.h"

namespace zentar::jtagsim {

class BitbangSession {
 public:
  explicit BitbangSession(JtagChain& chain) : chain_(chain) {}

  // Acts on `bytes` in order, appending one '0' or '1' to `answers` for each read. Returns
  // false once the player has quit; the bytes after 'Q' are not acted on. Throws
  // std::runtime_error on a byte outside the protocol.
  bool Feed(std::string_view bytes, std::string& answers);

  long risingEdges() const { return risingEdges_; }

 private:
  JtagChain& chain_;
  bool tck_ = false;
  bool trst_ = false;
  long risingEdges_ = 0;
};

}  // namespace zentar::jtagsim
