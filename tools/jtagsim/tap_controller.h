// The sixteen states of an IEEE 1149.1 TAP controller and the TMS-driven moves between them.
#pragma once

namespace zentar::jtagsim {

enum class TapState {
  kTestLogicReset,
  kRunTestIdle,
  kSelectDrScan,
  kCaptureDr,
  kShiftDr,
  kExit1Dr,
  kPauseDr,
  kExit2Dr,
  kUpdateDr,
  kSelectIrScan,
  kCaptureIr,
  kShiftIr,
  kExit1Ir,
  kPauseIr,
  kExit2Ir,
  kUpdateIr,
};

// The state after one rising edge of TCK with `tms`.
TapState NextState(TapState state, bool tms);

const char* StateName(TapState state);

}  // namespace zentar::jtagsim
