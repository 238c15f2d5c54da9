// One device of a JTAG chain: its TAP controller, instruction register and the data register
// the current instruction selects. All-ones is BYPASS; every other instruction selects a
// one-bit register too, except on the FPGA, whose USER1 code selects the program loader.
#pragma once

#include <cstdint>

#include "tools/jtagsim/program_loader.h"
#include "tools/jtagsim/tap_controller.h"

namespace zentar::jtagsim {

class JtagDevice {
 public:
  static constexpr int kLongestInstruction = 64;

  // A device with an instruction register of `irLength` bits (2 to 64). With a `loader`,
  // the instruction `loaderInstruction` puts it behind the device's data register.
  explicit JtagDevice(int irLength, std::uint64_t loaderInstruction = 0,
                      ProgramLoader* loader = nullptr);

  // What the device presents on TDO while TCK is low.
  bool Tdo() const;
  // One rising edge of TCK.
  void Clock(bool tms, bool tdi);
  // TRST, or the controller entering Test-Logic-Reset.
  void Reset();

  int irLength() const { return irLength_; }
  std::uint64_t instruction() const { return instruction_; }
  bool InBypass() const { return instruction_ == AllOnes(); }
  bool HoldsLoader() const { return loader_ != nullptr; }
  TapState state() const { return state_; }

 private:
  std::uint64_t AllOnes() const;
  bool LoaderSelected() const;
  // The data register the instruction selects: the loader's 128 bits or one bit.
  std::size_t DataLength() const;
  void Enter(TapState next);

  int irLength_;
  std::uint64_t loaderInstruction_;
  ProgramLoader* loader_;
  TapState state_ = TapState::kTestLogicReset;
  std::uint64_t instruction_ = 0;
  std::uint64_t instructionShift_ = 0;
  LoadRegister dataShift_;
};

}  // namespace zentar::jtagsim
