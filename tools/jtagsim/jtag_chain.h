// A chain of devices from TDI to TDO: other devices, the FPGA with the program loader, more
// devices. All share TCK, TMS and TRST; each device's TDO feeds the next one's TDI.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "tools/jtagsim/fpga_family.h"
#include "tools/jtagsim/jtag_device.h"
#include "tools/jtagsim/program_loader.h"

namespace zentar::jtagsim {

class JtagChain {
 public:
  // `before` and `after` are the instruction lengths of the devices between TDI and the FPGA
  // and between the FPGA and TDO, in chain order.
  JtagChain(const std::vector<int>& before, FpgaFamily fpga, const std::vector<int>& after);

  bool Tdo() const { return devices_.back().Tdo(); }
  // One rising edge of TCK: every device shifts at once, each taking what the one before it
  // presented.
  void Clock(bool tms, bool tdi);
  void Reset();

  const std::vector<JtagDevice>& devices() const { return devices_; }
  const ProgramLoader& loader() const { return *loader_; }
  // Loader updates while another device held an instruction other than BYPASS: on a board
  // that device would be doing whatever that instruction does during the load.
  long updatesBesideActiveDevices() const { return updatesBesideActiveDevices_; }

 private:
  std::unique_ptr<ProgramLoader> loader_;
  std::vector<JtagDevice> devices_;
  std::vector<bool> presented_;
  long updatesBesideActiveDevices_ = 0;
};

// What the tests read back after a run: each device's final instruction, whether the
// program was released, the loader updates (also those with stray bits or beside a device
// not in BYPASS) and the loader memory.
void WriteReport(const JtagChain& chain, std::ostream& out);

}  // namespace zentar::jtagsim
