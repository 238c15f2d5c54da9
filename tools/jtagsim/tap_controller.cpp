/*
 * Holds the TAP state machine as a switch from a state and a TMS level to the next state, and a
 * second switch giving each state its name. Neither function keeps anything between calls, so the
 * state has to be stored by the caller. The switches have no default, so a compiler can warn when
 * an enumerator lacks a case; the return after each serves only values outside the enumeration.
 */
#include "tools/jtagsim/tap_controller.h"

namespace zentar::jtagsim {

TapState NextState(TapState state, bool tms) {
  using enum TapState;
  switch (state) {
    case kTestLogicReset:
      return tms ? kTestLogicReset : kRunTestIdle;
    case kRunTestIdle:
      return tms ? kSelectDrScan : kRunTestIdle;
    case kSelectDrScan:
      return tms ? kSelectIrScan : kCaptureDr;
    case kCaptureDr:
      return tms ? kExit1Dr : kShiftDr;
    case kShiftDr:
      return tms ? kExit1Dr : kShiftDr;
    case kExit1Dr:
      return tms ? kUpdateDr : kPauseDr;
    case kPauseDr:
      return tms ? kExit2Dr : kPauseDr;
    case kExit2Dr:
      // TMS low goes back to shifting without passing Capture-DR, so a paused scan goes on with
      // the bits already in the register.
      return tms ? kUpdateDr : kShiftDr;
    case kUpdateDr:
      return tms ? kSelectDrScan : kRunTestIdle;
    case kSelectIrScan:
      // This exit lets five high clocks reset from Shift-DR: they pass Exit1-DR, Update-DR,
      // Select-DR-Scan and Select-IR-Scan, and the fifth reaches Test-Logic-Reset.
      return tms ? kTestLogicReset : kCaptureIr;
    case kCaptureIr:
      return tms ? kExit1Ir : kShiftIr;
    case kShiftIr:
      return tms ? kExit1Ir : kShiftIr;
    case kExit1Ir:
      return tms ? kUpdateIr : kPauseIr;
    case kPauseIr:
      return tms ? kExit2Ir : kPauseIr;
    case kExit2Ir:
      return tms ? kUpdateIr : kShiftIr;
    case kUpdateIr:
      return tms ? kSelectDrScan : kRunTestIdle;
  }
  return kTestLogicReset;
}

const char* StateName(TapState state) {
  using enum TapState;
  switch (state) {
    case kTestLogicReset:
      return "Test-Logic-Reset";
    case kRunTestIdle:
      return "Run-Test/Idle";
    case kSelectDrScan:
      return "Select-DR-Scan";
    case kCaptureDr:
      return "Capture-DR";
    case kShiftDr:
      return "Shift-DR";
    case kExit1Dr:
      return "Exit1-DR";
    case kPauseDr:
      return "Pause-DR";
    case kExit2Dr:
      return "Exit2-DR";
    case kUpdateDr:
      return "Update-DR";
    case kSelectIrScan:
      return "Select-IR-Scan";
    case kCaptureIr:
      return "Capture-IR";
    case kShiftIr:
      return "Shift-IR";
    case kExit1Ir:
      return "Exit1-IR";
    case kPauseIr:
      return "Pause-IR";
    case kExit2Ir:
      return "Exit2-IR";
    case kUpdateIr:
      return "Update-IR";
  }
  return "?";
}

}  // namespace zentar::jtagsim
