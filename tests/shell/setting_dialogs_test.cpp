// The window menu's dialogs (volumes, text speed, auto-mode speed, CD drive)
// and the save/load dialog, run in the engine with the player's acts queued
// as Dialog messages: what each dialog shows and what reaches the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/engine_state.h"
#include "engine/labels.h"
#include "engine/run_control.h"
#include "engine/statement_reader.h"
#include "engine/subsystem_hooks.h"
#include "shell/dialog/setting_dialogs.h"
#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"
#include "sound/sound.h"
#include "sound/sound_system.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// A virtual clock; every click wait is answered at once; dialogs are recorded.
class DialogPlatform final : public shell::Platform {
 public:
  uint32_t Now() override { return clock_; }
  void Sleep(uint32_t ms) override {
    clock_ += ms;
    if (clock_ > 60000) {
      std::fprintf(stderr, "a dialog never closed\n");
      std::abort();
    }
  }
  // A click wait announced again after a dialog inside it is the same wait.
  void EnteringInputWait(shell::InputWait kind) override {
    if (kind != shell::InputWait::ClickWait || in_click_wait_) return;
    in_click_wait_ = true;
    waitStarts.push_back(clock_);
    shell::Message up;
    up.kind = shell::MessageKind::ButtonUp;
    queue_.Post(up);
  }
  void LeavingInputWait() override { in_click_wait_ = false; }
  void ShowDebugWindow(const shell::Dialog* window) override {
    if (window) debugViews.push_back(window->Find(1005)->text);
  }
  void ShowDialog(const shell::Dialog* dialog) override {
    if (dialog) shown.push_back(*dialog);
    if (onShow) onShow();
  }
  void Act(int32_t id, std::optional<int32_t> value = std::nullopt) {
    shell::Message m;
    m.kind = shell::MessageKind::Dialog;
    m.code = id;
    m.delta = value ? 1 : 0;
    m.x = value.value_or(0);
    queue_.Post(m);
  }
  void Menu(int32_t command) {
    shell::Message m;
    m.kind = shell::MessageKind::MenuCommand;
    m.code = command;
    queue_.Post(m);
  }

  std::vector<shell::Dialog> shown;  // the dialog at each change
  std::vector<uint32_t> waitStarts;
  std::vector<std::string> debugViews;  // the debug window's text at each change
  std::function<void()> onShow;

 private:
  uint32_t clock_ = 0;
  bool in_click_wait_ = false;
};

struct DialogRun {
  DialogRun() {
    state.platform = &platform;
    platform.SetScreenSize(640, 480);
  }
  // Runs definitions, then the story (which must end with definereset);
  // `before_story` runs after the reset to *start.
  void Run(const std::string& define, const std::string& story,
           const std::function<void()>& before_story = {}) {
    ScriptState& s = state.script;
    s.buffer.text = ToSjis(std::string("*define\ndefaultfont \"") + kFont + "\"\n" + define +
                           "game\n*start\n" + story);
    s.buffer.length = static_cast<int32_t>(s.buffer.text.size());
    s.buffer.textFilesMode = 1;
    s.buffer.fileEnd.fill(s.buffer.length);
    RestoreTextDefaults(state);
    RestoreWindowDefaults(state);
    CreateScreenSurfaces(state);
    ClearScreenTables(state);
    BuildLabelTable(state);
    s.position = 0;
    RunStatements(state, true);
    FinishDefinitionBlock(state);
    ResetToStart(state);
    if (before_story) before_story();
    RunStatements(state, false);
  }
  const shell::DialogControl& Shown(size_t index, int32_t id) const {
    return *platform.shown.at(index).Find(id);
  }

  // The platform outlives the engine state, whose sound system closes its
  // audio through it.
  DialogPlatform platform;
  EngineState state;
};

// Voice, effect and MP3 attenuations and the MP3 base level before a dialog.
void SetVolumes(EngineState& state, int32_t voice, int32_t effect, int32_t mp3) {
  state.sound.voiceAttenuation = voice;
  state.sound.effectAttenuation = effect;
  state.sound.mp3BaseAttenuation = mp3;
  sound::Sound(state).musicBaseAttenuation = mp3;
  SetMusicAttenuation(state, mp3);
}

int32_t Mp3Base(EngineState& state) {
  return sound::Sound(state).musicBaseAttenuation.load();
}

TEST(VolumeDialog, SlidersHoldAttenuationsAndSetThem) {
  DialogRun run;
  run.Run("", "click\ndefinereset\n", [&] {
    SetVolumes(run.state, 10, 20, 30);
    run.platform.Menu(40024);
    run.platform.Act(1006, 0);
    run.platform.Act(1007, 100);
    run.platform.Act(1008, 55);
    run.platform.Act(shell::kDialogCloseBox);
  });
  ASSERT_GE(run.platform.shown.size(), 1u);
  const shell::Dialog& first = run.platform.shown[0];
  EXPECT_EQ(first.title, shell::Sjis("ボリュームの設定"));
  for (auto [id, value] : {std::pair{1006, 10}, {1007, 20}, {1008, 30}}) {
    const shell::DialogControl& s = *first.Find(id);
    EXPECT_EQ(s.kind, shell::ControlKind::VerticalSlider);
    EXPECT_EQ(s.minimum, 0);
    EXPECT_EQ(s.maximum, 100);
    EXPECT_EQ(s.value, value) << id;
  }
  EXPECT_EQ(run.state.sound.voiceAttenuation, 0);
  EXPECT_EQ(run.state.sound.effectAttenuation, 100);
  EXPECT_EQ(MusicAttenuation(run.state), 55);
  EXPECT_EQ(run.state.sound.mp3BaseAttenuation, 55);
  EXPECT_EQ(Mp3Base(run.state), 55);
}

// While the MP3 channel plays a voice a slider movement leaves the BGM base
// level alone; closing the dialog sets it. During a movie the movement does.
TEST(VolumeDialog, TheVoiceOnMp3KeepsTheBaseUntilTheDialogCloses) {
  for (int32_t movie : {0, 1}) {
    DialogRun run;
    std::vector<int32_t> bases;
    run.Run("", "click\ndefinereset\n", [&] {
      SetVolumes(run.state, 0, 0, 30);
      run.state.sound.mp3IsVoice = 1;
      run.state.movie.graphActive = movie;
      run.platform.onShow = [&] { bases.push_back(Mp3Base(run.state)); };
      run.platform.Menu(40024);
      run.platform.Act(1008, 70);
      run.platform.Act(shell::kDialogCloseBox);
    });
    // Opened, moved, closed.
    EXPECT_EQ(bases, (std::vector<int32_t>{30, movie ? 70 : 30, 70})) << movie;
    EXPECT_EQ(MusicAttenuation(run.state), 70);
  }
}

TEST(VolumeDialog, DelbgmvolDisablesTheBgmSlider) {
  DialogRun run;
  run.Run("delbgmvol\n", "click\ndefinereset\n", [&] {
    SetVolumes(run.state, 0, 0, 30);
    run.platform.Menu(40024);
    run.platform.Act(1008, 70);
    run.platform.Act(shell::kDialogCloseBox);
  });
  const shell::Dialog& first = run.platform.shown.at(0);
  EXPECT_EQ(first.width, 140);
  EXPECT_FALSE(first.Find(1008)->enabled);
  EXPECT_TRUE(first.Find(1007)->enabled);
  EXPECT_EQ(MusicAttenuation(run.state), 30);
}

struct SpeedCase {
  const char* name;
  int32_t menu;
  const char* define;
  const char* story;  // before the click wait that opens the dialog
  int32_t shownMin, shownMax, shownValue;
  std::optional<int32_t> moved;
  int32_t stored;
};

class SpeedDialogs : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedDialogs, TheSliderRangeAndTheStoredSpeed) {
  const SpeedCase& c = GetParam();
  DialogRun run;
  run.Run(c.define, std::string(c.story) + "click\ndefinereset\n", [&] {
    run.platform.Menu(c.menu);
    if (c.moved) run.platform.Act(1006, *c.moved);
    run.platform.Act(shell::kDialogCloseBox);
  });
  const shell::DialogControl& slider = run.Shown(0, 1006);
  EXPECT_EQ(slider.kind, shell::ControlKind::Slider);
  EXPECT_EQ(slider.minimum, c.shownMin);
  EXPECT_EQ(slider.maximum, c.shownMax);
  EXPECT_EQ(slider.value, c.shownValue);
  if (c.menu == 40030) {
    EXPECT_EQ(run.state.text.window.speed, c.stored);
    EXPECT_EQ(run.state.text.defaultSpeeds[0], c.stored);
  } else {
    EXPECT_EQ(run.state.text.autoModeTime, c.stored);
  }
}

const SpeedCase kSpeedCases[] = {
    {"TextSpeedMoved", 40030, "", "textspeed 20\n", 0, 100, 20, 35, 35},
    // The range may come reversed; the current speed is clamped into it
    // and the clamped value stays even without a movement.
    {"TextSpeedReversedRangeClamps", 40030, "settextspeed 50,10\n", "textspeed 5\n", 10, 50, 10,
     std::nullopt, 10},
    {"TextSpeedMovedToTheTop", 40030, "settextspeed 10,50\n", "textspeed 20\n", 10, 50, 20, 50, 50},
    {"TextSpeedMovedPastTheTop", 40030, "settextspeed 10,50\n", "textspeed 20\n", 10, 50, 20, 51,
     50},
    {"AutoSpeedMoved", 40031, "", "automode_time2 100,500,2000\n", 100, 2000, 500, 2000, 2000},
    {"AutoSpeedReversed", 40031, "", "automode_time2 2000,500,100\n", 100, 2000, 500, 99, 100},
    // Without automode_time2 the range is 0..0: opening stores 0.
    {"AutoSpeedDefaultRange", 40031, "", "automode_time 700\n", 0, 0, 0, std::nullopt, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpeedDialogs, ::testing::ValuesIn(kSpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The speed chosen in the dialog paces the next text.
TEST(SpeedDialogTiming, TheChosenSpeedPacesTheText) {
  DialogRun run;
  run.Run("", "textspeed 10\nclick\nあいう@\ndefinereset\n", [&] {
    run.platform.Menu(40030);
    run.platform.Act(1006, 40);
    run.platform.Act(shell::kDialogCloseBox);
  });
  ASSERT_EQ(run.platform.waitStarts.size(), 2u);
  EXPECT_EQ(run.platform.waitStarts[1] - run.platform.waitStarts[0], 120u);
}

TEST(CdDriveDialog, OffersTheDefaultDriveOnly) {
  DialogRun run;
  run.Run("", "click\ndefinereset\n", [&] {
    run.state.dialogs.cdDrive = "Q:\\";
    run.platform.Menu(40020);
    run.platform.Act(1003, 1);  // no second entry: ignored
    run.platform.Act(1);
  });
  const shell::DialogControl& list = run.Shown(0, 1003);
  EXPECT_EQ(list.items, std::vector<std::string>{shell::Sjis("デフォルト")});
  EXPECT_EQ(list.value, 0);
  EXPECT_EQ(run.state.dialogs.cdDrive, "");
}

TEST(CdDriveDialog, CancelKeepsTheDrive) {
  DialogRun run;
  run.Run("", "click\ndefinereset\n", [&] {
    run.state.dialogs.cdDrive = "Q:\\";
    run.platform.Menu(40020);
    run.platform.Act(2);
  });
  EXPECT_EQ(run.state.dialogs.cdDrive, "Q:\\");
}

TEST(SaveLoadDialog, OkAndCancelOnlyCloseIt) {
  for (bool loading : {false, true}) {
    for (int32_t button : {1, 2}) {
      DialogRun run;
      run.platform.Act(1004, 0);  // an empty list: nothing to choose
      run.platform.Act(button);
      RunSaveLoadDialog(run.state, loading);
      ASSERT_GE(run.platform.shown.size(), 1u);
      const shell::Dialog& d = run.platform.shown[0];
      EXPECT_EQ(d.resource, "IDD_SAVELOADDIALOG");
      EXPECT_EQ(d.title, shell::Sjis(loading ? "ロードメニュー" : "セーブメニュー"));
      EXPECT_EQ(d.Find(1)->text, shell::Sjis(loading ? "ロード" : "セーブ"));
      EXPECT_EQ(d.Find(2)->text, shell::Sjis("ｷｬﾝｾﾙ"));
      EXPECT_TRUE(run.platform.Queue().Empty());
    }
  }
}

// The debug window's view keeps the command line and the reads after it,
// giving back at most 999 bytes before each new read line.
TEST(DebugView, KeepsTheCommandAndItsReadsUpToItsSize) {
  DialogRun run;
  std::string sum = "%2";
  for (int i = 0; i < 120; ++i) sum += "+%2";
  run.Run("createdebugwindow\n", "mov %2,7\nmov %1," + sum + "\ndefinereset\n");
  const std::vector<std::string>& views = run.platform.debugViews;
  ASSERT_FALSE(views.empty());
  const std::string& longest = *std::max_element(
      views.begin(), views.end(),
      [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  std::string read = "\r\n" + shell::Sjis("数字変数%2へアクセス：値7");
  EXPECT_EQ(longest.rfind("0.txt line:", 0), 0u);
  EXPECT_NE(longest.find(shell::Sjis("命令:mov")), std::string::npos);
  EXPECT_EQ(longest.substr(longest.size() - read.size()), read);
  EXPECT_GT(longest.size(), 999u);
  EXPECT_LE(longest.size(), 999u + read.size());
}

}  // namespace
}  // namespace tarv::testing
