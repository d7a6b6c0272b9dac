// The window procedure and the menu commands on a recording platform: what
// clicks, characters, keys and the pointer record, the display switches and
// the bar in full screen, and the settings the menu commands change.
#include <gtest/gtest.h>

#include "shell/platform/menu_commands.h"
#include "shell/window/window_links.h"
#include "tests/shell/window_fixture.h"

namespace tarv::testing {
namespace {

namespace menu = shell::menu;
using shell::MessageKind;
using shell::MouseButton;

// Each test posts messages or menu commands, runs Pump(), then reads what they left in the engine
// state, the menu marks and the recording platform. Posted messages wait in a queue, and several
// posted before one Pump() are handled in that order. State and held keys carry over between the
// steps of a test, so some tests set a field back by hand before the step that should change it.
// The field lastX is shared: it holds a pointer position, a character or a wheel delta, whichever
// came last.
class WindowProcedure : public WindowFixture {};

TEST_F(WindowProcedure, AClickInAutoOrSkipModeOnlyEndsTheMode) {
  for (bool skip : {false, true}) {
    state_->text.autoMode = skip ? 0 : 1;
    state_->text.skipMode = skip ? 1 : 0;
    PostPointer(MessageKind::ButtonDown, 30, 40);
    PostPointer(MessageKind::ButtonUp, 31, 41);
    Pump();
    EXPECT_EQ(state_->text.autoMode, 0);
    EXPECT_EQ(state_->text.skipMode, 0);
    EXPECT_EQ(state_->window.leftClick, 0);
    // The press still stores its position (30, not the 31 of the release), although the click
    // itself is not counted.
    EXPECT_EQ(state_->window.clickX, 30);
  }
  // The next one counts, with its position.
  PostPointer(MessageKind::ButtonUp, 50, 60, MouseButton::Right);
  Pump();
  EXPECT_EQ(state_->window.rightClick, 1);
  EXPECT_EQ(state_->window.lastX, 50);
  EXPECT_EQ(state_->window.lastY, 60);
}

TEST_F(WindowProcedure, CharactersAndTheWheelAreRecorded) {
  state_->text.skipMode = 1;
  // An 'a' ends skip mode and lands in lastX but is no click; the space below does count as a left
  // click.
  PostKey(MessageKind::Char, 0, 'a');
  Pump();
  EXPECT_EQ(state_->text.skipMode, 0);
  EXPECT_EQ(state_->window.lastX, 'a');
  EXPECT_EQ(state_->window.leftClick, 0);
  PostKey(MessageKind::Char, 0, ' ');
  Pump();
  EXPECT_EQ(state_->window.leftClick, 1);
  shell::Message wheel;
  wheel.kind = MessageKind::Wheel;
  wheel.delta = -120;
  Post(wheel);
  Pump();
  EXPECT_EQ(state_->window.lastX, -120);
  EXPECT_EQ(state_->window.lastMessage, static_cast<int32_t>(MessageKind::Wheel));
}

TEST_F(WindowProcedure, TheNKeyStartsSkipModeLikeTheMenu) {
  PostKey(MessageKind::Char, 0, 'n');
  Pump();
  EXPECT_EQ(state_->text.skipMode, 1);
}

TEST_F(WindowProcedure, SkipRefusesUnreadTextWhenSkippingReadTextOnly) {
  // The flags are bits: 0x01 marks position 0 and leaves position 3 clear, so the same skip
  // command is refused at 3 and accepted at 0.
  state_->persist.readFlags.assign(4, 0);
  state_->persist.readFlags[0] = 0x01;  // the statement at 0 was read
  state_->script.position = 3;
  PostMenu(menu::kSkip);
  Pump();
  EXPECT_EQ(state_->text.skipMode, 0);
  state_->script.position = 0;
  PostMenu(menu::kSkip);
  Pump();
  EXPECT_EQ(state_->text.skipMode, 1);
  state_->text.skipMode = 0;
  state_->script.position = 3;
  PostMenu(menu::kSkipReadOnlyOff);
  PostMenu(menu::kSkip);
  Pump();
  EXPECT_EQ(state_->text.skipMode, 1);
}

// With ctrlAlt at 0, Ctrl alone is enough; with 1, Alt must be down too. No KeyUp is posted, so
// the Ctrl of the first step still counts when Alt joins it.
TEST_F(WindowProcedure, TheSkipKeyIsCtrlOrCtrlWithAlt) {
  PostKey(MessageKind::KeyDown, shell::vk::kControl);
  Pump();
  EXPECT_TRUE(SkipKeyHeld(*state_));
  state_->window.ctrlAlt = 1;
  EXPECT_FALSE(SkipKeyHeld(*state_));
  PostKey(MessageKind::KeyDown, shell::vk::kMenu);
  Pump();
  EXPECT_TRUE(SkipKeyHeld(*state_));
  shell::Message lost;
  lost.kind = MessageKind::FocusChange;
  // Code 0 is the loss of focus. No key was released by message, so the focus change itself has to
  // forget the held keys.
  lost.code = 0;
  Post(lost);
  Pump();
  EXPECT_FALSE(SkipKeyHeld(*state_));
}

TEST_F(WindowProcedure, AltEnterTwiceReturnsToTheWindow) {
  PostKey(MessageKind::KeyDown, shell::vk::kMenu);
  for (int i = 0; i < 2; ++i) {
    PostKey(MessageKind::KeyDown, shell::vk::kReturn);
    // On its own a '\r' counts as a left click, as the next test shows, so the accelerator has to
    // swallow this character along with the key.
    PostKey(MessageKind::Char, 0, '\r');
    PostKey(MessageKind::KeyUp, shell::vk::kReturn);
    Pump();
    EXPECT_EQ(platform_.IsFullscreen(), i == 0);
    EXPECT_EQ(Checked(menu::kFullscreen), i == 0);
    EXPECT_EQ(Checked(menu::kWindowed), i == 1);
  }
  // The Enter the accelerator took is no click.
  EXPECT_EQ(state_->window.leftClick, 0);
  EXPECT_TRUE(platform_.barShown);
}

TEST_F(WindowProcedure, AltEnterWithAnotherModifierIsAPlainEnter) {
  for (int other : {shell::vk::kControl, shell::vk::kShift}) {
    // Set back for each modifier, so that the 1 expected below is this pass's own click.
    state_->window.leftClick = 0;
    PostKey(MessageKind::KeyDown, shell::vk::kMenu);
    PostKey(MessageKind::KeyDown, other);
    PostKey(MessageKind::KeyDown, shell::vk::kReturn);
    PostKey(MessageKind::Char, 0, '\r');
    PostKey(MessageKind::KeyUp, shell::vk::kReturn);
    PostKey(MessageKind::KeyUp, other);
    PostKey(MessageKind::KeyUp, shell::vk::kMenu);
    Pump();
    EXPECT_FALSE(platform_.IsFullscreen()) << other;
    EXPECT_TRUE(Checked(menu::kWindowed)) << other;
    EXPECT_EQ(state_->window.leftClick, 1) << other;
  }
}

TEST_F(WindowProcedure, TheMiddleButtonPlacesNoClick) {
  PostPointer(MessageKind::ButtonDown, 30, 40);
  PostPointer(MessageKind::ButtonDown, 70, 80, MouseButton::Middle);
  PostPointer(MessageKind::ButtonUp, 70, 80, MouseButton::Middle);
  Pump();
  EXPECT_EQ(state_->window.clickX, 30);
  EXPECT_EQ(state_->window.clickY, 40);
  EXPECT_EQ(state_->window.leftClick, 0);
  EXPECT_EQ(state_->window.rightClick, 0);
}

TEST_F(WindowProcedure, InFullScreenTheBarShowsNearTheTop) {
  PostMenu(menu::kFullscreen);
  Pump();
  // The switch runs the pointer logic at (0, 1): the bar shows at once.
  EXPECT_TRUE(platform_.barShown);
  // The strip that shows the bar ends at row 19: y 20 hides the bar and y 19 brings it back.
  PostPointer(MessageKind::PointerMove, 300, 20);
  Pump();
  EXPECT_FALSE(platform_.barShown);
  PostPointer(MessageKind::PointerMove, 300, 19);
  Pump();
  EXPECT_TRUE(platform_.barShown);
  PostPointer(MessageKind::PointerMove, 300, 200);
  Pump();
  EXPECT_FALSE(platform_.barShown);
  // Releasing Alt shows it too.
  PostKey(MessageKind::KeyUp, shell::vk::kMenu);
  Pump();
  EXPECT_TRUE(platform_.barShown);
  // Back in the window the bar stays whatever the pointer does.
  PostMenu(menu::kWindowed);
  PostPointer(MessageKind::PointerMove, 300, 200);
  Pump();
  EXPECT_FALSE(platform_.IsFullscreen());
  EXPECT_TRUE(platform_.barShown);
}

TEST_F(WindowProcedure, AFailedSwitchLeavesWindowAndMarksAsTheyWere) {
  // The platform turns the switch down. The marks must follow the mode really reached, not the
  // command, and modeSwitching must be back at 0 after the failure as well.
  platform_.refuseSwitch = true;
  PostMenu(menu::kFullscreen);
  Pump();
  EXPECT_FALSE(platform_.IsFullscreen());
  EXPECT_TRUE(Checked(menu::kWindowed));
  EXPECT_FALSE(Checked(menu::kFullscreen));
  EXPECT_TRUE(platform_.barShown);
  EXPECT_EQ(state_->window.modeSwitching, 0);
}

TEST_F(WindowProcedure, MenuSettingsMoveTheirCheckMarks) {
  struct Case {
    int32_t command;
    int32_t checked;
    std::vector<int32_t> unchecked;
  };
  // The order matters: settings stay from case to case, and the checks after the loop read what
  // the last command of each group left, such as slow text (index 0) after fast, or CD on after
  // off.
  const Case kCases[] = {
      {menu::kTextFast, menu::kTextFast, {menu::kTextSlow, menu::kTextNormal}},
      {menu::kTextSlow, menu::kTextSlow, {menu::kTextNormal, menu::kTextFast}},
      {menu::kClickPage, menu::kClickPage, {menu::kClickDefault}},
      {menu::kClickDefault, menu::kClickDefault, {menu::kClickPage}},
      {menu::kSoundOff, menu::kSoundOff, {menu::kSoundOn}},
      {menu::kCdOff, menu::kCdOff, {menu::kCdOn}},
      {menu::kCdOn, menu::kCdOn, {menu::kCdOff}},
  };
  for (const Case& c : kCases) {
    PostMenu(c.command);
    Pump();
    EXPECT_TRUE(Checked(c.checked)) << c.command;
    for (int32_t u : c.unchecked) EXPECT_FALSE(Checked(u)) << c.command;
  }
  EXPECT_EQ(TextSpeedIndex(*state_), 0);
  EXPECT_FALSE(PageAtATime(*state_));
  EXPECT_FALSE(SoundEnabled(*state_));
  EXPECT_TRUE(CdAudioOn(*state_));
  EXPECT_EQ(platform_.Bar().size(), 10u);
}

TEST_F(WindowProcedure, OnePageAtATimeIsRefusedWhileAutoclickRuns) {
  state_->text.autoClickActive = 1;
  PostMenu(menu::kClickPage);
  Pump();
  EXPECT_FALSE(PageAtATime(*state_));
  EXPECT_TRUE(Checked(menu::kClickDefault));
}

TEST_F(WindowProcedure, AFontEntryBecomesTheNextFaceAndTakesTheMark) {
  // Command 2 picks the face at index 2 of this list, counted from 0. Index 1 is "@Face A", yet
  // command 1 below changes nothing, just like 3, which is one past the end.
  platform_.faces = {"Face A", "@Face A", "Face B"};
  ApplyGameCommand(*state_);
  PostMenu(2);
  Pump();
  EXPECT_EQ(state_->text.window.nextFaceName, "Face B");
  EXPECT_TRUE(Checked(2));
  EXPECT_FALSE(Checked(menu::kDefaultFont));
  // Numbers outside the font table belong to other controls.
  for (int32_t other : {1, 3, 179}) PostMenu(other);
  Pump();
  EXPECT_EQ(state_->text.window.nextFaceName, "Face B");
  EXPECT_EQ(state_->window.checkedFontItem, 2);
  PostMenu(menu::kDefaultFont);
  Pump();
  EXPECT_EQ(state_->text.window.nextFaceName, ToSjis("ＭＳ ゴシック"));
  EXPECT_FALSE(Checked(2));
  EXPECT_TRUE(Checked(menu::kDefaultFont));
}

TEST_F(WindowProcedure, TheVersionBoxShowsTheTwoTexts) {
  Run("versionstr", "\"My Title 1.0\",\"作者 me\"");
  PostMenu(menu::kVersion);
  Pump();
  ASSERT_EQ(platform_.boxes.size(), 1u);
  EXPECT_EQ(platform_.boxes[0], "バージョン情報\nMy Title 1.0\n作者 me");
}

TEST_F(WindowProcedure, ResetAndEndAskFirst) {
  platform_.answer = shell::MessageBoxAnswer::No;
  PostMenu(menu::kReset);
  PostMenu(menu::kEnd);
  Pump();
  EXPECT_EQ(platform_.boxes, (std::vector<std::string>{"リセット確認\nリセットしますか？",
                                                       "終了確認\n終了しますか？"}));
  EXPECT_EQ(state_->script.resetRequested, 0);
  EXPECT_EQ(state_->script.quitRequested, 0);
  platform_.answer = shell::MessageBoxAnswer::Yes;
  // The wording is chosen when the box opens, so setting the flag between two commands is enough.
  // The first two boxes are still recorded, hence back() below.
  state_->text.englishDialog = 1;
  PostMenu(menu::kReset);
  Pump();
  EXPECT_EQ(platform_.boxes.back(), "reset\nreturn to main menu?");
  EXPECT_EQ(state_->script.resetRequested, 1);
}

TEST_F(WindowProcedure, NoToTheCloseQuestionKeepsTheTimerTicking) {
  platform_.StartTimer();
  state_->window.timerStarted = 1;
  platform_.answer = shell::MessageBoxAnswer::No;
  shell::Message close;
  close.kind = MessageKind::Close;
  Post(close);
  Pump();
  EXPECT_EQ(state_->script.quitRequested, 0);
  // Sleeps long enough for a tick to fall due. The message is taken directly because Pump() would
  // handle it before it could be looked at; had the Close question stopped the timer, there would
  // be none to take.
  platform_.Sleep(40);
  shell::Message m;
  ASSERT_TRUE(platform_.TakeMessage(m));
  EXPECT_EQ(m.kind, MessageKind::Timer);
}

}  // namespace
}  // namespace tarv::testing
