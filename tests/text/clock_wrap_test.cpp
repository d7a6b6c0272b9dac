// The millisecond clock wraps at 2^32: the timer trap and waittimer compare
// times by their signed difference, so a due time past the wrap is not
// taken as already passed.
#include <gtest/gtest.h>

#include "engine/labels.h"
#include "tests/graphics/scene_fixture.h"
#include "text/traps.h"

namespace tarv::testing {
namespace {

class ClockWrap : public SceneTest {};

TEST_F(ClockWrap, WaittimerWaitsAcrossTheWrap) {
  platform.clock = 0xFFFFFF00u;  // 256 ms before the wrap
  Run("resettimer:waittimer 1000");
  uint32_t waited = platform.clock - 0xFFFFFF00u;
  EXPECT_GE(waited, 1000u);
  EXPECT_LT(waited, 1010u);
}

TEST_F(ClockWrap, TheTimerTrapFiresOnlyWhenItsTimeHasCome) {
  state.script.buffer.text = std::string("*t\nend\n") + '\0';
  state.script.buffer.length = static_cast<int32_t>(state.script.buffer.text.size() - 1);
  BuildLabelTable(state);
  platform.clock = 0xFFFFFF00u;
  TrapState& t = state.text.traps;
  t.timerOn = 1;
  t.timerLabel = "t";
  t.timerDue = platform.clock + 1000;  // past the wrap: 744
  for (uint32_t step : {0u, 255u, 256u, 999u}) {
    platform.clock = 0xFFFFFF00u + step;
    state.script.position = 5;
    TrapHook(state);
    EXPECT_EQ(t.timerLabel, "t") << step;
    EXPECT_EQ(state.script.position, 5) << step;
  }
  platform.clock = 0xFFFFFF00u + 1000;
  TrapHook(state);
  EXPECT_TRUE(t.timerLabel.empty());
  EXPECT_EQ(state.script.position, 3);  // behind the label line
}

}  // namespace
}  // namespace tarv::testing
