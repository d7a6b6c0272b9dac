// The text subsystem's steps in the start loop and in ResetToStart.
#include "engine/subsystem_hooks.h"
#include "shell/platform/encoding.h"
#include "text/backlog.h"
#include "text/backlog_sprite.h"
#include "text/text_window_ops.h"
#include "text/traps.h"
#include "text/wait_cursor.h"

namespace tarv {

void RestoreTextDefaults(EngineState& state) {
  // These flags live in the script state, so replacing TextState below does not reach them.
  state.script.english = 0;
  state.script.linepage = 0;
  state.script.linepage2 = 0;
  state.script.pagetag = 0;
  state.script.clickstrLines = 0;
  TextState& t = state.text;
  // The renderer is moved out before the whole TextState is replaced and put back afterwards;
  // otherwise the assignment would drop this reference to it.
  std::shared_ptr<GlyphRenderer> glyphs = std::move(t.glyphs);
  t = TextState{};
  t.glyphs = std::move(glyphs);
  TextWindow& w = t.window;
  w.defaultFaceName = shell::Sjis("ＭＳ ゴシック");
  w.nextFaceName = w.defaultFaceName;
  w.faceName = w.defaultFaceName;
  w.x2 = state.script.screenWidth;
  w.y2 = state.script.screenHeight;
  t.lineStartForbidden = shell::Sjis("、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』");
  t.lineEndForbidden = shell::Sjis("（［｛「『");
}

void FinishDefinitionBlock(EngineState& state) {
  TextState& t = state.text;
  TextWindow& w = t.window;
  // The screen size may have changed since RestoreTextDefaults, so a window without geometry of
  // its own takes the full screen again.
  if (!t.windowGeometrySet) {
    w.x2 = state.script.screenWidth;
    w.y2 = state.script.screenHeight;
  }
  w.faceName = w.defaultFaceName;
  w.nextFaceName = w.defaultFaceName;
  // Taken after size and faces are settled, because ResetTextForStory starts each story from this
  // copy.
  t.storyWindow = w;
  LoadLookbackMarkers(state);
}

void ResetTextForStory(EngineState& state) {
  TextState& t = state.text;
  state.persist.savePointsEnabled = 1;
  t.skipMode = 0;
  t.autoMode = 0;
  t.autoClickActive = 0;
  t.pageSkip = 0;
  t.cursorColumn = 0;
  t.cursorLine = 0;
  t.pageButtons.clear();
  t.nextTextButtonNumber = t.textButtonStart;
  t.shownCursor = -1;
  t.lookbackOpen = 0;
  ClearTraps(state);
  t.rightClick.enabled = 1;
  t.rightClick.systemCallRunning = 0;
  t.rightClick.resumePosition = -1;
  t.systemScreen = 0;
  t.systemScreenFresh = 0;
  t.window = t.storyWindow;
  // Cleared after the copy above, which would otherwise bring back the saved visibility.
  t.window.requestedVisible = 0;
  t.window.displayed = 0;
  ClearBacklog(state);
  AllocateTextLayer(state);
  bool blank_on_missing = state.graphics.startupBlankOnMissing;
  // Raised only while the two default cursors are set; the earlier value is put back afterwards.
  state.graphics.startupBlankOnMissing = true;
  SetWaitCursor(state, 0, ":l/3,160,2;cursor0.bmp", 0, 0, true);
  SetWaitCursor(state, 1, ":l/3,160,2;cursor1.bmp", 0, 0, true);
  state.graphics.startupBlankOnMissing = blank_on_missing;
}

}  // namespace tarv
