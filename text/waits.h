// The waits of text display: a click wait (with auto mode, auto click and
// skip mode) and a timed wait.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// Which wait cursor a click wait shows: none, cursor 0 (after "@") or
// cursor 1 (at a page end "\").
enum class ClickWaitCursor : uint8_t { None, Click, Page };

// Waits for a click (left release, Space or Enter) or the skip key; ends at
// once in skip mode, by itself in auto mode or with auto click, and when a
// reset or the close of the window is requested.
void ClickWait(EngineState& state, ClickWaitCursor cursor);

// Waits `milliseconds`; a clickable wait also ends at a left release, the
// skip key or skip mode. Pressing and releasing Enter ends either kind.
void TimedWait(EngineState& state, int32_t milliseconds, bool clickable);

// Waits for a left click (left release, Space or Enter) or a right click;
// true for left. Both click flags are clear afterwards.
bool WaitForLeftOrRightClick(EngineState& state);

}  // namespace tarv
