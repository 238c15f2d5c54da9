/*
 * Decodes protocol bytes one at a time into clocks, resets and TDO reads of the chain, keeping the
 * TCK and TRST levels between calls so that a stream may be split at any byte.
 */
#include "tools/jtagsim/bitbang_session.h"

#include <cstdio>
#include <stdexcept>

namespace zentar::jtagsim {

bool BitbangSession::Feed(std::string_view bytes, std::string& answers) {
  for (const char byte : bytes) {
    if (byte >= '0' && byte <= '7') {
      const int pins = byte - '0';
      const bool tck = (pins & 4) != 0;
      // Only a change from low to high clocks the chain: "26" gives one Clock(true, false), and a
      // second '6' after it does nothing.
      if (tck && !tck_) {
        ++risingEdges_;
        // While TRST is held the controllers stay in Test-Logic-Reset.
        if (trst_)
          chain_.Reset();
        else
          chain_.Clock((pins & 2) != 0, (pins & 1) != 0);
      }
      tck_ = tck;
    } else if (byte == 'R') {
      answers += chain_.Tdo() ? '1' : '0';
    } else if (byte >= 'r' && byte <= 'u') {
      trst_ = ((byte - 'r') & 2) != 0;  // SRST resets the FPGA fabric, not the TAPs
      if (trst_) chain_.Reset();
    } else if (byte == 'B' || byte == 'b') {
      continue;
    } else if (byte == 'Q') {
      return false;
    } else {
      char text[64];
      std::snprintf(text, sizeof text, "byte 0x%02x is not part of the remote_bitbang protocol",
                    static_cast<unsigned char>(byte));
      throw std::runtime_error(text);
    }
  }
  return true;
}

}  // namespace zentar::jtagsim
