/*
 * Builds the row of devices, moves bits along it one TCK edge at a time and prints the outcome.
 * The FPGA's device works on the loader the chain owns, so the chain compares the loader's update
 * count before and after an edge to learn whether that edge caused a load. Reset touches the
 * devices only: loader and counts carry on, and the report covers the whole run.
 */
#include "tools/jtagsim/jtag_chain.h"

#include <cstdio>

namespace zentar::jtagsim {

JtagChain::JtagChain(const std::vector<int>& before, FpgaFamily fpga, const std::vector<int>& after)
    : loader_(std::make_unique<ProgramLoader>()) {
  for (int length : before) devices_.emplace_back(length);
  devices_.emplace_back(fpga.irLength, fpga.user1, loader_.get());
  for (int length : after) devices_.emplace_back(length);
  presented_.resize(devices_.size());
}

void JtagChain::Clock(bool tms, bool tdi) {
  // Every TDO is sampled before any device is clocked; otherwise a device would take the bit its
  // neighbour has just shifted, and one edge could carry a bit through several devices.
  for (std::size_t index = 0; index < devices_.size(); ++index)
    presented_[index] = devices_[index].Tdo();
  const long updates = loader_->updates();
  for (std::size_t index = 0; index < devices_.size(); ++index)
    devices_[index].Clock(tms, index == 0 ? tdi : presented_[index - 1]);
  if (loader_->updates() == updates) return;
  for (const JtagDevice& device : devices_)
    if (!device.HoldsLoader() && !device.InBypass()) {
      // Counted once per update, however many devices are out of BYPASS.
      ++updatesBesideActiveDevices_;
      return;
    }
}

void JtagChain::Reset() {
  for (JtagDevice& device : devices_) device.Reset();
}

void WriteReport(const JtagChain& chain, std::ostream& out) {
  const ProgramLoader& loader = chain.loader();
  out << "released " << (loader.released() ? "yes" : "no") << '\n';
  out << "updates " << loader.updates() << '\n';
  out << "stray " << loader.strayUpdates() << '\n';
  out << "beside-active " << chain.updatesBesideActiveDevices() << '\n';
  int number = 1;
  for (const JtagDevice& device : chain.devices()) {
    char instruction[24];
    std::snprintf(instruction, sizeof instruction, "%llx",
                  static_cast<unsigned long long>(device.instruction()));
    out << "device " << number++ << ' ' << (device.HoldsLoader() ? "fpga" : "other") << ' '
        << device.irLength() << ' ' << instruction << ' '
        << (device.InBypass() ? "bypass" : "selected") << '\n';
  }
  out << "memory\n";
  for (int address = 0; address < ProgramLoader::kLocations; ++address) {
    const int value = loader.Location(address);
    char text[8];
    if (value == ProgramLoader::kUnwritten)
      std::snprintf(text, sizeof text, "---");
    else
      std::snprintf(text, sizeof text, "%03x", value);
    out << text << '\n';
  }
}

}  // namespace zentar::jtagsim
