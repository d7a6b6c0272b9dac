/*
 * Keeps the window's menu bar, its check marks and the display mode in step. Changes are made in
 * WindowState first, and SyncMenuBar then derives from its flags whether the platform gets the
 * menu or null, so it has to run after a change to them. The two display switches set the marks
 * for the wanted mode and put them back if the platform refuses. RestoreWindowDefaults rebuilds
 * the menu for a new start and marks it from the settings in force.
 */
#include "shell/window/window_menu.h"
#include "shell/window/version_texts.h"

#include "engine/subsystem_hooks.h"

#include "shell/platform/encoding.h"
#include "shell/platform/menu_commands.h"
#include "shell/platform/platform.h"
#include "shell/window/menu_model.h"
#include "shell/window/window_links.h"
#include "sound/movie.h"

namespace tarv {
namespace {

namespace menu = shell::menu;

// Tries a display switch a few times before giving up.
bool SwitchDisplay(shell::Platform& platform, bool fullscreen, int attempts) {
  for (int i = 0; i < attempts; ++i) {
    if (platform.SetFullscreen(fullscreen)) return true;
    // The pause falls between attempts and not after the last: 2 attempts wait once, 10 attempts
    // wait nine times.
    if (i + 1 < attempts) platform.Sleep(5);
  }
  return false;
}

// After a switch the pointer logic runs once as if the pointer stood at the
// top-left corner, which shows the bar in full screen.
void PostPointerAtTop(EngineState& state) {
  shell::Message m;
  m.kind = shell::MessageKind::PointerMove;
  m.x = 0;
  // HandlePointerMove reveals the bar for y below 20, so 1 is enough. The message is queued, so
  // this happens after the switch has returned.
  m.y = 1;
  state.platform->Queue().Post(m);
}

}  // namespace

void RestoreWindowDefaults(EngineState& state) {
  WindowState& w = state.window;
  w.menu = DefaultWindowMenu();
  // A new start can happen in full screen, so the flag follows the real display mode.
  w.menuHidden = state.platform->IsFullscreen() ? 1 : 0;
  w.noMenu = 0;
  w.menuChanged = 0;
  w.menuResetDone = 0;
  w.modeSwitching = 0;
  w.checkedFontItem = menu::kDefaultFont;
  w.fontTable.clear();
  w.fontsEnumerated = false;
  w.ctrlAlt = 0;
  // The dialogs' definition-block setting; the script is about to load again.
  state.dialogs.bgmSliderRemoved = 0;
  state.dialogs.debug.indexedLength = -1;
  w.versionText = ScriptLanguageVersion();
  w.creditText = EngineCreditLine();
  w.modeZorva = 0;
  w.modePlim = 0;
  w.glyphLibrary.clear();
  // The player's settings survive a new start; the marks follow them.
  std::vector<shell::MenuEntry>& m = w.menu.entries;
  bool full = state.platform->IsFullscreen();
  CheckMenuChoice(m, full ? menu::kFullscreen : menu::kWindowed,
                  {full ? menu::kWindowed : menu::kFullscreen});
  CheckMenuChoice(m, PageAtATime(state) ? menu::kClickPage : menu::kClickDefault,
                  {menu::kClickPage, menu::kClickDefault});
  static constexpr int32_t kSpeeds[] = {menu::kTextSlow, menu::kTextNormal, menu::kTextFast};
  // Index 1 gives unchecked, checked, unchecked; an index outside 0 to 2 leaves all three
  // unchecked.
  for (int32_t i = 0; i < 3; ++i) SetMenuCheck(m, kSpeeds[i], TextSpeedIndex(state) == i);
  CheckMenuChoice(m, SoundEnabled(state) ? menu::kSoundOn : menu::kSoundOff,
                  {menu::kSoundOn, menu::kSoundOff});
  CheckMenuChoice(m, CdAudioOn(state) ? menu::kCdOn : menu::kCdOff, {menu::kCdOn, menu::kCdOff});
  bool sharp = state.platform->Scaling() == shell::ScalingFilter::Sharp;
  CheckMenuChoice(m, sharp ? menu::kScaleSharp : menu::kScaleSmooth,
                  {menu::kScaleSmooth, menu::kScaleSharp});
  // Comes last, so that the bar is handed over with its marks already set.
  SyncMenuBar(state);
}

void SyncMenuBar(EngineState& state) {
  const WindowState& w = state.window;
  bool shown = !w.noMenu && !w.menuHidden && !w.menu.entries.empty();
  state.platform->ShowMenuBar(shown ? &w.menu : nullptr);
}

void PostMenuCommand(EngineState& state, int32_t command) {
  shell::Message m;
  m.kind = shell::MessageKind::MenuCommand;
  m.code = command;
  state.platform->Queue().Post(m);
}

void EnterFullscreen(EngineState& state) {
  WindowState& w = state.window;
  shell::Platform& p = *state.platform;
  CheckMenuChoice(w.menu.entries, menu::kFullscreen, {menu::kWindowed});
  if (p.IsFullscreen()) {
    SyncMenuBar(state);
    return;
  }
  // Lives until the function returns, so it spans the switch and the failure path too.
  MoviePausedForSwitch movie_paused(state);
  w.modeSwitching = 1;
  if (!SwitchDisplay(p, true, 2)) {
    // The window stays as it was, and so do the marks.
    CheckMenuChoice(w.menu.entries, menu::kWindowed, {menu::kFullscreen});
    w.modeSwitching = 0;
    SyncMenuBar(state);
    return;
  }
  // Set before the sync, which therefore detaches the bar; the pointer message posted below brings
  // it back.
  w.menuHidden = 1;
  SyncMenuBar(state);
  p.Present();
  PostPointerAtTop(state);
  w.modeSwitching = 0;
}

void LeaveFullscreen(EngineState& state) {
  WindowState& w = state.window;
  shell::Platform& p = *state.platform;
  if (!w.noMenu && w.menuHidden) w.menuHidden = 0;
  CheckMenuChoice(w.menu.entries, menu::kWindowed, {menu::kFullscreen});
  if (!p.IsFullscreen()) {
    SyncMenuBar(state);
    return;
  }
  MoviePausedForSwitch movie_paused(state);
  w.modeSwitching = 1;
  if (!SwitchDisplay(p, false, 10)) {
    CheckMenuChoice(w.menu.entries, menu::kFullscreen, {menu::kWindowed});
    // Takes back the clearing done at the top, since the window still counts as full screen.
    w.menuHidden = 1;
    w.modeSwitching = 0;
    SyncMenuBar(state);
    return;
  }
  w.menuHidden = 0;
  SyncMenuBar(state);
  p.Present();
  PostPointerAtTop(state);
  w.modeSwitching = 0;
}

void FillFontMenu(EngineState& state, std::vector<shell::MenuEntry>& popup) {
  WindowState& w = state.window;
  InsertEnumeratedFonts(popup, w.fontTable, state.platform->FixedPitchJapaneseFaces());
  // RestoreWindowDefaults clears this together with the font table, because the fresh menu has to
  // be filled again.
  w.fontsEnumerated = true;
}

}  // namespace tarv
