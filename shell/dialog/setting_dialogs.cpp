/*
 * Puts up the settings dialogs and the save/load dialog, each built on the stack and run modally
 * with a behaviour that reacts to its controls. The slider dialogs write to the engine state at
 * every movement and once more on closing, so they have nothing to cancel; the drive dialog stores
 * its choice only on OK. A behaviour finds its controls by the same ids the Run function added
 * them with, so the two must stay in step.
 */
#include "shell/dialog/setting_dialogs.h"

#include <algorithm>

#include "shell/dialog/dialog_loop.h"
#include "shell/dialog/volume_link.h"
#include "shell/platform/encoding.h"
#include "text/line_run.h"

namespace tarv {
namespace {

using shell::ControlKind;
using shell::Dialog;
using shell::DialogControl;

constexpr int32_t kOk = 1, kCancel = 2;
constexpr int32_t kSpeedSlider = 1006;
// Ids need to be unique only within one dialog: 1006 is the voice slider here and the speed slider
// in the speed dialogs.
constexpr int32_t kVoiceSlider = 1006, kEffectSlider = 1007, kBgmSlider = 1008;
constexpr int32_t kDriveList = 1003, kSlotList = 1004;
// Without its BGM slider the volume dialog is this many pixels wide.
constexpr int32_t kNarrowVolumeWidth = 140;

// The start value is pulled into the range, so 150 on a 0 to 100 slider starts at 100. The minimum
// must not exceed the maximum, as std::clamp is undefined then. The returned reference holds only
// until another control is added.
DialogControl& AddSlider(Dialog& dialog, int32_t id, ControlKind kind, const char* label,
                         int32_t minimum, int32_t maximum, int32_t value) {
  DialogControl& s = AddControl(dialog, id, kind, shell::Sjis(label));
  s.minimum = minimum;
  s.maximum = maximum;
  s.value = std::clamp(value, minimum, maximum);
  return s;
}

void AddOkCancel(Dialog& dialog, const char* ok_text) {
  AddControl(dialog, kOk, ControlKind::Button, shell::Sjis(ok_text)).isDefault = true;
  AddControl(dialog, kCancel, ControlKind::Button, shell::Sjis("ｷｬﾝｾﾙ"));
}

class VolumeBehaviour final : public DialogBehaviour {
 public:
  void Changed(EngineState& state, Dialog& dialog, int32_t /*id*/) override {
    // False marks a movement, which may leave the MP3 base level alone; the closing call below
    // passes true and always sets it.
    ApplyVolumeSliders(state, Positions(dialog), false);
  }
  bool CloseBox(EngineState& state, Dialog& dialog) override {
    ApplyVolumeSliders(state, Positions(dialog), true);
    return true;
  }

 private:
  // All three sliders are read whichever one moved, so each must exist in the dialog, even when
  // disabled.
  static VolumeAttenuations Positions(const Dialog& dialog) {
    return VolumeAttenuations{dialog.Find(kVoiceSlider)->value, dialog.Find(kEffectSlider)->value,
                              dialog.Find(kBgmSlider)->value};
  }
};

// The text speed and auto-mode speed dialogs: one slider over a value.
class SpeedBehaviour final : public DialogBehaviour {
 public:
  using Store = void (*)(EngineState& state, int32_t value);
  explicit SpeedBehaviour(Store store) : store_(store) {}
  void Changed(EngineState& state, Dialog& dialog, int32_t /*id*/) override {
    store_(state, dialog.Find(kSpeedSlider)->value);
  }
  bool CloseBox(EngineState& state, Dialog& dialog) override {
    store_(state, dialog.Find(kSpeedSlider)->value);
    return true;
  }

 private:
  Store store_;
};

// Sorts the bounds, then stores the clamped start value before the dialog opens, so a speed
// outside the bounds is corrected even if the slider is never touched. With bounds 50 and 10 and a
// current speed of 80, the range becomes 10 to 50 and 50 is stored at once. After that the
// behaviour stores each movement and the final position.
void RunSpeedDialog(EngineState& state, const char* resource, const char* title, const char* label,
                    int32_t bound_a, int32_t bound_b, int32_t current,
                    SpeedBehaviour::Store store) {
  Dialog dialog;
  dialog.resource = resource;
  dialog.title = shell::Sjis(title);
  // A script may give the bounds in either order.
  int32_t low = std::min(bound_a, bound_b), high = std::max(bound_a, bound_b);
  AddSlider(dialog, kSpeedSlider, ControlKind::Slider, label, low, high, current);
  // The labels can share id 0 because nothing looks them up.
  AddControl(dialog, 0, ControlKind::Label, shell::Sjis("遅い"));
  AddControl(dialog, 0, ControlKind::Label, shell::Sjis("速い"));
  // Looked up again: adding the labels may have moved the slider.
  store(state, dialog.Find(kSpeedSlider)->value);
  SpeedBehaviour behaviour(store);
  RunModalDialog(state, dialog, behaviour);
}

void StoreTextSpeed(EngineState& state, int32_t value) {
  // The current speed, and the speed the menu's text-speed entry stands for.
  state.text.window.speed = value;
  state.text.defaultSpeeds[0] = value;
}

void StoreAutoModeTime(EngineState& state, int32_t value) {
  state.text.autoModeTime = value;
}

class CdDriveBehaviour final : public DialogBehaviour {
 public:
  bool Pressed(EngineState& state, Dialog& dialog, int32_t id) override {
    if (id == kOk) {
      const DialogControl& list = *dialog.Find(kDriveList);
      // Entry 0, the default drive, is stored as an empty string rather than by its label. Values
      // of 0 and below are caught first, so a negative one never becomes an index.
      state.dialogs.cdDrive =
          list.value <= 0 ? std::string() : list.items[static_cast<size_t>(list.value)];
      // Seam: the CD device is stopped and closed; a track that was playing
      // plays again on the new drive with its loop flag.
    }
    // Cancel closes the dialog too, but leaves the stored drive as it was.
    return id == kOk || id == kCancel;
  }
};

// OK and Cancel only close the dialog.
class CloseOnlyBehaviour final : public DialogBehaviour {
 public:
  bool Pressed(EngineState&, Dialog&, int32_t id) override { return id == kOk || id == kCancel; }
};

}  // namespace

void RunVolumeDialog(EngineState& state) {
  Dialog dialog;
  dialog.resource = "IDD_VOLUMEDLG";
  dialog.title = shell::Sjis("ボリュームの設定");
  VolumeAttenuations now = CurrentVolumeAttenuations(state);
  // Positions are attenuations: the top of each slider is full volume.
  AddSlider(dialog, kVoiceSlider, ControlKind::VerticalSlider, "ボイス", 0, 100, now.voice);
  AddSlider(dialog, kEffectSlider, ControlKind::VerticalSlider, "効果音", 0, 100, now.effect);
  DialogControl& bgm =
      AddSlider(dialog, kBgmSlider, ControlKind::VerticalSlider, "ＢＧＭ", 0, 100, now.mp3);
  if (state.dialogs.bgmSliderRemoved) {
    dialog.width = kNarrowVolumeWidth;
    // Disabled rather than left out, because the behaviour still reads this slider and passes its
    // value on with the other two. The reference is still good, as no control was added after it.
    bgm.enabled = false;
  }
  VolumeBehaviour behaviour;
  RunModalDialog(state, dialog, behaviour);
}

void RunTextSpeedDialog(EngineState& state) {
  const TextState& t = state.text;
  RunSpeedDialog(state, "IDD_TXTSPDDLG", "文字表示設定", "表示速度", t.speedDialogMin,
                 t.speedDialogMax, CurrentTextSpeed(t), StoreTextSpeed);
}

void RunAutoSpeedDialog(EngineState& state) {
  const TextState& t = state.text;
  RunSpeedDialog(state, "IDD_AUTOSPEED", "オートモード速度設定", "オートモード速度", t.autoModeMin,
                 t.autoModeMax, t.autoModeTime, StoreAutoModeTime);
}

void RunCdDriveDialog(EngineState& state) {
  Dialog dialog;
  dialog.resource = "IDD_CDDRIVEDIALOG";
  dialog.title = shell::Sjis("ＣＤドライブ選択");
  AddOkCancel(dialog, "OK");
  // Tracks play from files: the default is the only drive offered.
  DialogControl& list = AddControl(dialog, kDriveList, ControlKind::DropList);
  list.items = {shell::Sjis("デフォルト")};
  list.value = 0;
  // Starts at 1 because entry 0 is the fallback: a stored drive that matches no other entry, the
  // empty string included, leaves the default selected.
  for (size_t i = 1; i < list.items.size(); ++i) {
    if (list.items[i] == state.dialogs.cdDrive) list.value = static_cast<int32_t>(i);
  }
  CdDriveBehaviour behaviour;
  RunModalDialog(state, dialog, behaviour);
}

void RunSaveLoadDialog(EngineState& state, bool loading) {
  Dialog dialog;
  dialog.resource = "IDD_SAVELOADDIALOG";
  dialog.title = shell::Sjis(loading ? "ロードメニュー" : "セーブメニュー");
  AddOkCancel(dialog, loading ? "ロード" : "セーブ");
  AddControl(dialog, kSlotList, ControlKind::ListBox);
  CloseOnlyBehaviour behaviour;
  RunModalDialog(state, dialog, behaviour);
}

}  // namespace tarv
