/*
 * Steps one device through its TAP states. Clock does the work of the state being left, NextState
 * picks the following one, and Enter does what takes effect on arrival. Shifted bits stay in the
 * shift registers until an Update state hands them to the instruction or the loader.
 */
#include "tools/jtagsim/jtag_device.h"

#include <stdexcept>
#include <string>

namespace zentar::jtagsim {

namespace {

// What Capture-IR loads: the two lowest bits are 01, as every compliant TAP has them.
constexpr std::uint64_t kInstructionCapture = 0b01;

}  // namespace

JtagDevice::JtagDevice(int irLength, std::uint64_t loaderInstruction, ProgramLoader* loader)
    : irLength_(irLength), loaderInstruction_(loaderInstruction), loader_(loader) {
  if (irLength < 2 || irLength > kLongestInstruction)
    throw std::invalid_argument("an instruction register of " + std::to_string(irLength) +
                                " bits (2 to 64 are simulated)");
  Reset();
}

std::uint64_t JtagDevice::AllOnes() const {
  // Shifting a 64-bit value by 64 is undefined, so that length is handled apart; 6 bits give 0x3F.
  return irLength_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << irLength_) - 1;
}

bool JtagDevice::LoaderSelected() const {
  return loader_ != nullptr && instruction_ == loaderInstruction_;
}

std::size_t JtagDevice::DataLength() const { return LoaderSelected() ? dataShift_.size() : 1; }

void JtagDevice::Reset() {
  state_ = TapState::kTestLogicReset;
  instruction_ = AllOnes();  // no IDCODE register, so reset selects BYPASS
}

bool JtagDevice::Tdo() const {
  if (state_ == TapState::kShiftIr) return (instructionShift_ & 1) != 0;
  if (state_ == TapState::kShiftDr) return dataShift_[0];
  return true;  // TDO is not driven; the line's pull-up reads as 1
}

void JtagDevice::Clock(bool tms, bool tdi) {
  switch (state_) {
    case TapState::kCaptureIr:
      instructionShift_ = kInstructionCapture;
      break;
    case TapState::kShiftIr:
      instructionShift_ >>= 1;
      // New bits enter at the top, so after irLength_ shifts the first bit sent is bit 0.
      if (tdi) instructionShift_ |= std::uint64_t{1} << (irLength_ - 1);
      break;
    case TapState::kCaptureDr:
      dataShift_.reset();
      break;
    case TapState::kShiftDr:
      dataShift_ >>= 1;
      // In BYPASS this is bit 0, so a bit reappears on TDO one clock later; with the loader
      // selected it is the top bit.
      dataShift_[DataLength() - 1] = tdi;
      break;
    default:
      break;
  }
  Enter(NextState(state_, tms));
}

void JtagDevice::Enter(TapState next) {
  state_ = next;
  switch (next) {
    case TapState::kTestLogicReset:
      Reset();
      break;
    case TapState::kUpdateIr:
      instruction_ = instructionShift_;
      // Tests the instruction just stored. BYPASS set by Reset does not come through here, so only
      // an instruction scan can release the program.
      if (loader_ != nullptr && InBypass()) loader_->ReleaseIfLoaded();
      break;
    case TapState::kUpdateDr:
      if (LoaderSelected()) loader_->Update(dataShift_);
      break;
    default:
      break;
  }
}

}  // namespace zentar::jtagsim
