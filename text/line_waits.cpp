// The waits inside a chunk: the click wait "@" and the page end "\", each
// either a click wait with its cursor or a call of the textgosub routine.
#include "engine/call_stack.h"
#include "engine/labels.h"
#include "text/backlog.h"
#include "text/game_loaded.h"
#include "text/line_run.h"
#include "text/text_display.h"
#include "text/text_window_ops.h"
#include "text/waits.h"

namespace tarv {
namespace {

// Instead of waiting, the script's textgosub routine runs; its texec
// finishes the wait.
void EnterTextgosub(LineRun& run, int32_t kind) {
  EngineState& state = run.state;
  ControlState& c = state.control;
  c.textgosubWaitKind = kind;
  c.inTextgosub = 1;
  if (kind == 0) {
    const std::string& script = state.script.buffer.text;
    size_t p = static_cast<size_t>(state.script.position);
    char next = p < script.size() ? script[p] : 0;
    c.textgosubAtLineEnd = next == '\n' || next == '\r' || next == 0 ? 1 : 0;
  }
  PushReturnFrame(state, state.script.position, "textgosub処理のせいでスタックが溢れました。",
                  CallStack::kCapacity);
  state.persist.savePointsEnabled = 0;
  JumpToLabel(state, c.textgosubLabel);
}

// A wait ended by a load, a reset or the right-click routine ends the chunk.
bool WaitInterrupted(EngineState& state) {
  return state.script.resetRequested || state.script.systemResetPending ||
         state.control.inRightClickRoutine || state.script.reloadRequested || TakeGameLoaded(state);
}

// The click wait of "@" (kind 0) or "\" (kind 1) with its cursor at the pen;
// true when the wait was interrupted (a reset, a load, the right-click routine).
bool WaitWithCursorAtPen(LineRun& run, int32_t kind, ClickWaitCursor cursor) {
  EngineState& state = run.state;
  state.control.interruptedWaitKind = kind;
  state.text.cursorPenX = run.penX;
  state.text.cursorPenY = run.penY;
  ClickWait(state, cursor);
  MakeLineFont(run);
  return WaitInterrupted(state);
}

}  // namespace

Flow RunClickWaitControl(LineRun& run) {
  EngineState& state = run.state;
  TextState& t = state.text;
  if (t.pageSkip) return Flow::Continue;
  if (run.instant) PresentTextWindow(state);
  if (t.pageAtATime || !t.window.textMode) return Flow::Continue;
  if (state.control.textgosubOn) {
    EnterTextgosub(run, 0);
    return Flow::Stop;
  }
  if (WaitWithCursorAtPen(run, 0, ClickWaitCursor::Click)) return Flow::Stop;
  return Flow::Continue;
}

Flow RunPageEndControl(LineRun& run) {
  EngineState& state = run.state;
  TextState& t = state.text;
  t.window.vertical = t.window.verticalRequested;
  t.pageSkip = 0;
  if (!t.window.textMode) return Flow::Continue;
  if (run.instant) PresentTextWindow(state);
  if (state.control.textgosubOn) {
    EnterTextgosub(run, 1);
    return Flow::Stop;
  }
  if (WaitWithCursorAtPen(run, 1, ClickWaitCursor::Page)) return Flow::Stop;
  CommitPageToBacklog(state);
  ClearTextPage(state);
  PlacePen(run);
  MakeLineFont(run);
  run.pageEnded = true;
  return Flow::Continue;
}

}  // namespace tarv
