// The window menu's commands.
#include "persist/read_flags.h"
#include "shell/dialog/debug_window.h"
#include "shell/dialog/setting_dialogs.h"
#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"
#include "shell/window/menu_model.h"
#include "shell/window/player_screenshot.h"
#include "shell/window/pump.h"
#include "shell/window/window_links.h"
#include "shell/window/window_menu.h"

namespace tarv {
namespace {

namespace menu = shell::menu;

// The statement at the script position was reached before; true when no
// read flags are kept.
bool CurrentStatementRead(const EngineState& state) {
  // An empty flag list counts as read, so read-only skipping still works when no flags are kept.
  const std::vector<uint8_t>& flags = state.persist.readFlags;
  return flags.empty() || PositionRead(flags, state.script.position);
}

// While debugAid is set, the menu entry opens the variable setter instead of the version box.
void ShowVersion(EngineState& state) {
  if (state.script.debugAid) {
    RunVariableSetter(state);
    return;
  }
  const WindowState& w = state.window;
  state.platform->ShowMessageBox(shell::Sjis("バージョン情報"), w.versionText + "\n" + w.creditText,
                                 shell::MessageBoxKind::Ok, shell::MessageBoxIcon::Information);
}

// Only a Yes leaves a trace, the resetRequested flag; no reset is carried out inside this handler.
void AskReset(EngineState& state) {
  bool english = EnglishDialogs(state);
  shell::MessageBoxAnswer answer = state.platform->ShowMessageBox(
      english ? std::string("reset") : shell::Sjis("リセット確認"),
      english ? std::string("return to main menu?") : shell::Sjis("リセットしますか？"),
      shell::MessageBoxKind::YesNo, shell::MessageBoxIcon::Question);
  if (answer == shell::MessageBoxAnswer::Yes) state.script.resetRequested = 1;
}

// Hands the face to SetNextFaceName, so the current face stays as it is, then moves the check mark
// from checkedFontItem to the new entry. A rejected number returns before either step, which keeps
// face and mark in agreement.
void ChooseFont(EngineState& state, int32_t command) {
  WindowState& w = state.window;
  if (command == menu::kDefaultFont) {
    SetNextFaceName(state, DefaultFaceName(state));
  } else {
    // The table can have gaps: for the faces "A", "@A" and "B", InsertEnumeratedFonts fills slots
    // 0 and 2 and leaves slot 1 empty, so command 1 returns here.
    if (command < 0 || static_cast<size_t>(command) >= w.fontTable.size() ||
        w.fontTable[static_cast<size_t>(command)].empty()) {
      return;  // another control's number, not a font entry
    }
    SetNextFaceName(state, w.fontTable[static_cast<size_t>(command)]);
  }
  // -1 means that no font entry is recorded as checked. The old mark is cleared before the new one
  // is set, so choosing the same font twice leaves it checked.
  if (w.checkedFontItem != -1) SetMenuCheck(w.menu.entries, w.checkedFontItem, false);
  SetMenuCheck(w.menu.entries, command, true);
  w.checkedFontItem = command;
  SyncMenuBar(state);
}

// The index must be 0, 1 or 2, as it picks from kSpeeds without a range check. The caller gets it
// by subtracting kTextSlow, which relies on the three speed commands being numbered in a row.
void ChooseTextSpeed(EngineState& state, int32_t index) {
  static constexpr int32_t kSpeeds[] = {menu::kTextSlow, menu::kTextNormal, menu::kTextFast};
  SetTextSpeedIndex(state, index);
  CheckMenuChoice(state.window.menu.entries, kSpeeds[index],
                  {menu::kTextSlow, menu::kTextNormal, menu::kTextFast});
  SyncMenuBar(state);
}

// Serves the settings with two menu entries, where checking one means unchecking the other.
void Check(EngineState& state, int32_t chosen, int32_t partner) {
  CheckMenuChoice(state.window.menu.entries, chosen, {partner});
  SyncMenuBar(state);
}

}  // namespace

// Numbers from 0 up to, but not including, kFontLimit are indices into the font table and are
// taken out before the switch; the switch handles the fixed commands and ignores a number it
// doesn't know.
void HandleMenuCommand(EngineState& state, int32_t command) {
  shell::Platform& p = *state.platform;
  WindowState& w = state.window;
  if (command >= 0 && command < menu::kFontLimit) {
    ChooseFont(state, command);
    return;
  }
  switch (command) {
    // Ending is posted as a Close message, so it is handled when the queue is pumped, not in the
    // middle of this command.
    case menu::kEnd: {
      shell::Message close;
      close.kind = shell::MessageKind::Close;
      p.Queue().Post(close);
      break;
    }
    case menu::kFullscreen:
      EnterFullscreen(state);
      break;
    case menu::kWindowed:
      LeaveFullscreen(state);
      break;
    case menu::kDefaultFont:
      ChooseFont(state, command);
      break;
    case menu::kVersion:
      ShowVersion(state);
      break;
    case menu::kSkip:
      // With skipReadTextOnly set, skipping starts only from a statement that was read before;
      // otherwise the command has no effect.
      if (w.skipReadTextOnly && !CurrentStatementRead(state)) break;
      state.text.skipMode = 1;
      break;
    case menu::kClickPage:
      // Leaving before both calls keeps the setting and its check mark unchanged together.
      if (state.text.autoClickActive) break;
      SetPageAtATime(state, true);
      Check(state, menu::kClickPage, menu::kClickDefault);
      break;
    case menu::kClickDefault:
      SetPageAtATime(state, false);
      Check(state, menu::kClickDefault, menu::kClickPage);
      break;
    case menu::kTextSlow:
    case menu::kTextNormal:
    case menu::kTextFast:
      ChooseTextSpeed(state, command - menu::kTextSlow);
      break;
    case menu::kSoundOn:
    case menu::kSoundOff:
      SetSoundEnabled(state, command == menu::kSoundOn);
      Check(state, command, command == menu::kSoundOn ? menu::kSoundOff : menu::kSoundOn);
      break;
    case menu::kAutoMode:
      state.text.autoMode = 1;
      break;
    case menu::kCdOn:
    case menu::kCdOff:
      SetCdAudioOn(state, command == menu::kCdOn);
      Check(state, command, command == menu::kCdOn ? menu::kCdOff : menu::kCdOn);
      break;
    case menu::kSkipReadOnlyOn:
    case menu::kSkipReadOnlyOff:
      w.skipReadTextOnly = command == menu::kSkipReadOnlyOn ? 1 : 0;
      Check(state, command,
            command == menu::kSkipReadOnlyOn ? menu::kSkipReadOnlyOff : menu::kSkipReadOnlyOn);
      break;
    case menu::kReset:
      AskReset(state);
      break;
    case menu::kScaleSmooth:
    case menu::kScaleSharp:
      p.SetScalingFilter(command == menu::kScaleSharp ? shell::ScalingFilter::Sharp
                                                      : shell::ScalingFilter::Smooth);
      Check(state, command, command == menu::kScaleSharp ? menu::kScaleSmooth : menu::kScaleSharp);
      break;
    case menu::kToggleFullscreen:
      // The present mode decides which command is posted, so the switch itself stays in the two
      // cases above.
      PostMenuCommand(state, p.IsFullscreen() ? menu::kWindowed : menu::kFullscreen);
      break;
    case menu::kScreenshot:
      SavePlayerScreenshot(state);
      break;
    case menu::kCdDrive:
      RunCdDriveDialog(state);
      break;
    case menu::kVolume:
      RunVolumeDialog(state);
      break;
    case menu::kTextSpeedDialog:
      RunTextSpeedDialog(state);
      break;
    case menu::kAutoSpeedDialog:
      RunAutoSpeedDialog(state);
      break;
    default:
      break;
  }
}

}  // namespace tarv
