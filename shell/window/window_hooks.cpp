// The window's part of the start loop and of the game command.
#include "engine/subsystem_hooks.h"
#include "shell/platform/platform.h"
#include "shell/window/menu_model.h"
#include "shell/window/window_links.h"
#include "shell/window/window_menu.h"

namespace tarv {
namespace {

namespace menu = shell::menu;

// Posts the commands whose handling brings the check marks of a rebuilt
// menu in line with the settings.
void PostCheckMarkCommands(EngineState& state) {
  bool full = state.platform->IsFullscreen();
  PostMenuCommand(state, full ? menu::kFullscreen : menu::kWindowed);
  PostMenuCommand(state, SoundEnabled(state) ? menu::kSoundOn : menu::kSoundOff);
  PostMenuCommand(state,
                  state.window.skipReadTextOnly ? menu::kSkipReadOnlyOn : menu::kSkipReadOnlyOff);
  PostMenuCommand(state, CdAudioOn(state) ? menu::kCdOn : menu::kCdOff);
  PostMenuCommand(state, PageAtATime(state) ? menu::kClickPage : menu::kClickDefault);
  int32_t speed = TextSpeedIndex(state);
  if (speed >= 0 && speed <= 2) PostMenuCommand(state, menu::kTextSlow + speed);
  state.window.checkedFontItem = -1;
  PostMenuCommand(state, menu::kDefaultFont);
}

}  // namespace

void ApplyGameCommand(EngineState& state) {
  WindowState& w = state.window;
  // A menu removed by deletemenu leaves the window without a bar from here on.
  if (w.noMenu) SyncMenuBar(state);
  UseDefaultFaceNow(state);
  if (w.menuResetDone) {
    if (!state.platform->IsFullscreen()) w.menuHidden = 0;
    SyncMenuBar(state);
    PostCheckMarkCommands(state);
  }
  // Without a font menu of the definition block's own, the fonts go into
  // the popup of the default-font entry.
  if (!w.fontsEnumerated) {
    if (std::vector<shell::MenuEntry>* popup =
            FindPopupHolding(w.menu.entries, menu::kDefaultFont)) {
      FillFontMenu(state, *popup);
      SyncMenuBar(state);
    }
  }
}

}  // namespace tarv
