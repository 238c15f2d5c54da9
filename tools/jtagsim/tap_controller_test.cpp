#include "tools/jtagsim/tap_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace zentar::jtagsim {
namespace {

// Every state is reachable from Test-Logic-Reset, and five clocks with TMS high bring the
// controller back from each of them: the reset every player relies on.
TEST(TapControllerTest, FiveTmsHighClocksResetFromEveryState) {
  std::set<TapState> reached{TapState::kTestLogicReset};
  std::vector<TapState> waiting{TapState::kTestLogicReset};
  while (!waiting.empty()) {
    const TapState state = waiting.back();
    waiting.pop_back();
    for (bool tms : {false, true})
      if (reached.insert(NextState(state, tms)).second) waiting.push_back(NextState(state, tms));
  }
  EXPECT_EQ(reached.size(), 16u);
  for (TapState start : reached) {
    TapState state = start;
    for (int clock = 0; clock < 5; ++clock) state = NextState(state, true);
    EXPECT_EQ(state, TapState::kTestLogicReset) << "from " << StateName(start);
  }
}

// The two scan paths a player walks, with a pause in the middle of each.
TEST(TapControllerTest, ScanPathsFromIdleAndBack) {
  struct Path {
    bool firstTms;  // false: the DR column, true: the IR column
    std::vector<const char*> names;
  };
  const Path paths[] = {
      {false,
       {"Select-DR-Scan", "Capture-DR", "Shift-DR", "Shift-DR", "Exit1-DR", "Pause-DR", "Exit2-DR",
        "Shift-DR", "Exit1-DR", "Update-DR", "Run-Test/Idle"}},
      {true,
       {"Select-DR-Scan", "Select-IR-Scan", "Capture-IR", "Shift-IR", "Shift-IR", "Exit1-IR",
        "Pause-IR", "Exit2-IR", "Shift-IR", "Exit1-IR", "Update-IR", "Run-Test/Idle"}},
  };
  for (const Path& path : paths) {
    std::vector<bool> tms{true};
    if (path.firstTms) tms.push_back(true);
    for (bool bit : {false, false, false, true, false, true, false, true, true, false})
      tms.push_back(bit);
    TapState state = TapState::kRunTestIdle;
    std::vector<const char*> names;
    for (bool bit : tms) names.push_back(StateName(state = NextState(state, bit)));
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
              std::vector<std::string>(path.names.begin(), path.names.end()));
  }
}

}  // namespace
}  // namespace zentar::jtagsim
