// Running system calls. A right click in mode 1, and every call by code,
// works on a copy of the TextLayer: the page's text is kept out of the menus
// and put back afterwards, unless the call reset, loaded or quit.
#include "text/system_call.h"
#include "text/game_loaded.h"

#include "engine/call_stack.h"
#include "engine/labels.h"
#include "engine/subsystem_hooks.h"
#include "graphics/composition.h"
#include "graphics/dirty_rect.h"
#include "graphics/effect.h"
#include "shell/dialog/setting_dialogs.h"
#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"
#include "text/backlog.h"
#include "text/game_loaded.h"
#include "text/lookback.h"
#include "text/scene_seam.h"
#include "text/selection.h"
#include "text/system_screen.h"
#include "text/text_display.h"
#include "text/text_window_ops.h"
#include "text/wait_input.h"

namespace tarv {
namespace {

// Sent as a menu command through the message queue when the skip call is made.
constexpr int32_t kMenuSkipToChoice = 40006;

struct NamedCall {
  const char* name;
  int32_t code;
};

// The names rmenu accepts. Every code here is 0 or more, so CommandRmenu can treat any negative
// result as an unknown name. Unlike the table below, it has lookback2 and end but no dialogs for
// saving and loading.
constexpr NamedCall kMenuNames[] = {
    {"lookback", kLookbackCall}, {"windowerase", kWindowEraseCall},
    {"load", kLoadCall},         {"save", kSaveCall},
    {"reset", kResetCall},       {"skip", kSkipCall},
    {"lookback2", kNewPageCall}, {"resetdlg", kResetDialogCall},
    {"end", kEndCall},
};

// The names systemcall accepts. rmenu stands for the right click itself and has the code -1.
constexpr NamedCall kSystemcallNames[] = {
    {"lookback", kLookbackCall},
    {"windowerase", kWindowEraseCall},
    {"load", kLoadCall},
    {"save", kSaveCall},
    {"reset", kResetCall},
    {"skip", kSkipCall},
    {"savedlg", kSaveDialogCall},
    {"loaddlg", kLoadDialogCall},
    {"resetdlg", kResetDialogCall},
    {"rmenu", kRightClickCall},
};

// The comparison is exact, case included. Not found is -2, because -1 is already the code of
// kRightClickCall.
template <size_t N>
int32_t Lookup(const NamedCall (&table)[N], std::string_view name) {
  for (const NamedCall& n : table) {
    if (name == n.name) return n.code;
  }
  return -2;
}

// After any of these the saved page belongs to a state that is being left, so it must not be put
// back.
bool CallEndedTheStory(const EngineState& state) {
  return state.script.systemResetPending || state.script.resetRequested ||
         state.script.quitRequested || GameLoaded(state);
}

// With ups_only a queued press stays and only releases are removed; otherwise both go.
void DropLeftButtonMessages(shell::Platform& platform, bool ups_only) {
  platform.Queue().Discard([ups_only](const shell::Message& m) {
    bool left = (m.kind == shell::MessageKind::ButtonUp ||
                 (!ups_only && m.kind == shell::MessageKind::ButtonDown)) &&
                m.button == shell::MouseButton::Left;
    return left;
  });
}

// What a call does after it acted: end, or (for a right click) show the
// right-click menu again.
enum class After : uint8_t { End, BackToMenu };

// Only stops the sound and sets the flag. The reset itself is done later by code that sees the
// flag, as SelectCommand does with ResetToStart.
void RequestReset(EngineState& state) {
  StopAllSound(state, false, true);
  state.script.systemResetPending = 1;
}

// Yes runs the action and ends the call. No or a cancel asks for the menu again, unless the answer
// came from an interruption, in which case showing the menu once more would be pointless.
After Confirmed(EngineState& state, const char* question_utf8, void (*on_yes)(EngineState&)) {
  int32_t answer = ConfirmPanel(state, shell::Sjis(question_utf8));
  if (answer == 1) {
    on_yes(state);
    return After::End;
  }
  if (ScreenInterrupted(state)) return After::End;
  return After::BackToMenu;
}

// One system call from start to end. Run saves the window flags and hides the window, Act does the
// work, and Run then restores page and window unless the story was ended.
class SystemCall {
 public:
  SystemCall(EngineState& state, int32_t code)
      : state_(state), code_(code), right_click_(code == kRightClickCall), copy_(state) {}
  void Run();

 private:
  int32_t ChooseFromMenu();
  After Act(int32_t code);
  void RedrawWithoutWindow();

  EngineState& state_;
  int32_t code_;
  bool right_click_;
  // Taken when the object is built, so before a menu clears the text layer.
  TextLayerCopy copy_;
  // Turned off by the new-page call, which has put the page back itself and then cleared it.
  bool putBack_ = true;
  // The window flags as they were before the call hid the window.
  int32_t requested_ = 0, displayed_ = 0;
};

// The labels are built in menu order, so the chosen index fits the menu too. An empty or cancelled
// menu gives -1, which no entry can have as its code, since rmenu rejects negative ones.
int32_t SystemCall::ChooseFromMenu() {
  const std::vector<RightClickMenuEntry>& menu = state_.text.rightClick.menu;
  std::vector<std::string> labels;
  for (const RightClickMenuEntry& e : menu) labels.push_back(e.label);
  ClearTextLayer(state_);
  int32_t k = RunSelection(state_, SelectionForm::Menu, labels);
  return k < 0 ? -1 : menu[static_cast<size_t>(k)].code;
}

// The request flag is lowered only for this redraw and then set back, so the caller's setting
// survives.
void SystemCall::RedrawWithoutWindow() {
  TextWindow& w = state_.text.window;
  int32_t requested = w.requestedVisible;
  w.requestedVisible = 0;
  MarkWholeScreenDirty(state_);
  ShowDirtyAtOnce(state_);
  w.requestedVisible = requested;
}

After SystemCall::Act(int32_t code) {
  TextWindow& w = state_.text.window;
  switch (code) {
    case kLookbackCall:
      // The menu cleared the text layer, so after a right click the page is put back before the
      // lookback opens. A call by code has not cleared it.
      if (right_click_) copy_.PutBack();
      RedrawWithoutWindow();
      w.requestedVisible = requested_;
      w.displayed = 0;
      OpenLookback(state_);
      return After::End;
    case kWindowEraseCall:
      // The window flags and the page are restored first, so the hiding starts from the state
      // before the call.
      w.requestedVisible = requested_;
      w.displayed = displayed_;
      if (right_click_) copy_.PutBack();
      HideTextWindowUntilClick(state_);
      return After::End;
    case kLoadCall:
    case kSaveCall:
      // Seam: the save and load menus with their confirmations
      // ("%sをロードします。よろしいですか？", "%sにセーブします。よろしいですか？")
      // come with the save files; until then the call ends at once.
      return After::End;
    case kResetCall:
      return Confirmed(state_, "リセットします。よろしいですか？", RequestReset);
    case kSkipCall: {
      // The skip is only queued here; it takes effect when the message is handled, after this call
      // has ended.
      shell::Message skip;
      skip.kind = shell::MessageKind::MenuCommand;
      skip.code = kMenuSkipToChoice;
      state_.platform->Queue().Post(skip);
      return After::End;
    }
    case kSaveDialogCall:
    case kLoadDialogCall:
      RunSaveLoadDialog(state_, code == kLoadDialogCall);
      return After::End;
    case kResetDialogCall: {
      shell::Platform& p = *state_.platform;
      // The timer stands still while the box is open and is started again only if it was running
      // for the engine before.
      p.StopTimer();
      shell::MessageBoxAnswer a =
          p.ShowMessageBox(shell::Sjis("リセット確認"), shell::Sjis("リセットしますか？"),
                           shell::MessageBoxKind::YesNo, shell::MessageBoxIcon::Question);
      if (state_.window.timerStarted) p.StartTimer();
      if (a == shell::MessageBoxAnswer::Yes) RequestReset(state_);
      return After::End;
    }
    case kEndCall:
      return Confirmed(state_, "終了します。よろしいですか？", QuitEngine);
    default:
      // A new page: the shown one goes to the backlog and the window is cleared.
      copy_.PutBack();
      // Without this, Run would put the old page back over the cleared one.
      putBack_ = false;
      CommitPageToBacklog(state_);
      ClearTextPage(state_);
      w.displayed = 0;
      return After::End;
  }
}

// A right click acts by mode: 2 enters the script's routine, -1 opens the lookback, 0 hides the
// window, and 1 goes on to the menu. Calls by code skip these tests and go straight to Act.
void SystemCall::Run() {
  TextState& t = state_.text;
  RightClickState& rc = t.rightClick;
  TextWindow& w = t.window;
  if (right_click_ && rc.mode == 2) {
    // From a selection the routine returns to the start of the selection command, which then runs
    // again; from elsewhere it returns to the current position. The frame must be pushed before
    // the jump overwrites that position.
    PushReturnFrame(state_, rc.resumePosition >= 0 ? rc.resumePosition : state_.script.position,
                    "rgosub処理のせいでスタックが溢れました。", CallStack::kCapacity);
    state_.control.inRightClickRoutine = 1;
    JumpToLabel(state_, rc.routineLabel);
    return;
  }
  if (right_click_ && rc.mode == -1) {
    OpenLookback(state_);
    return;
  }
  if (right_click_ && rc.mode == 0) {
    // With the window already off there is nothing to hide, and no click is waited for.
    if (w.displayed) HideTextWindowUntilClick(state_);
    return;
  }
  // Saved before both flags are cleared, as Act and the end of this method set them back from
  // here.
  requested_ = w.requestedVisible;
  displayed_ = w.displayed;
  w.requestedVisible = 0;
  w.displayed = 0;
  for (;;) {
    int32_t code = code_;
    if (right_click_) {
      code = ChooseFromMenu();
      if (code < 0) break;
    }
    After after = Act(code);
    // Only a right click has a menu to return to. A call by code ends after a refused question.
    if (after == After::BackToMenu && right_click_ && !CallEndedTheStory(state_)) continue;
    break;
  }
  CloseSystemScreen(state_);
  // The system screen is closed in any case, but page and window are left alone when the story was
  // reset, loaded or quit.
  if (CallEndedTheStory(state_)) return;
  if (putBack_) copy_.PutBack();
  w.requestedVisible = requested_;
  MarkWholeScreenDirty(state_);
  ShowDirtyAtOnce(state_);
}

}  // namespace

int32_t RightClickMenuCode(std::string_view name) {
  return Lookup(kMenuNames, name);
}

int32_t SystemCallCodeOf(std::string_view name) {
  return Lookup(kSystemcallNames, name);
}

// The running flag keeps a right click inside a menu or question from starting a second call.
// rmode 0 and roff block only the right click, which includes systemcall rmenu; calls by other
// codes still run.
void RunSystemCall(EngineState& state, int32_t code) {
  RightClickState& rc = state.text.rightClick;
  if (rc.systemCallRunning) return;
  if (code == kRightClickCall && (!rc.enabled || rc.mode == -2)) return;
  rc.systemCallRunning = 1;
  SystemCall call(state, code);
  call.Run();
  rc.systemCallRunning = 0;
}

// The chips and both window flags go off before the redraw, so the area is drawn without them. On
// the way back the same is done in reverse.
void HideTextWindowUntilClick(EngineState& state) {
  TextState& t = state.text;
  TextWindow& w = t.window;
  shell::Platform& platform = *state.platform;
  for (int32_t chip : w.windowChips) SetWindowChipVisible(state, chip, false);
  w.requestedVisible = 0;
  w.displayed = 0;
  RefreshTextArea(state, w.x1, w.y1, w.x2, w.y2, true);
  // Presses and releases already queued would otherwise end the hiding at once.
  DropLeftButtonMessages(platform, false);
  WindowState& input = state.window;
  input.leftClick = 0;
  input.rightClick = 0;
  {
    shell::InputWaitScope input_only(platform, shell::InputWait::ClickWait);
    input_only.Set(true);
    while (!ScreenInterrupted(state)) {
      PumpOneSleepWhenIdle(state);
      RunAnimationStep(state);
      if (input.leftClick || input.rightClick || platform.KeyPressed(shell::vk::kSpace) ||
          platform.KeyPressed(shell::vk::kEscape)) {
        break;
      }
    }
  }
  // A key still held down would go on to act in whatever waits next.
  WaitForKeyRelease(state, shell::vk::kSpace);
  WaitForKeyRelease(state, shell::vk::kEscape);
  input.leftClick = 0;
  input.rightClick = 0;
  // The click that brought the window back is not also the click a wait waits for.
  DropLeftButtonMessages(platform, true);
  for (int32_t chip : w.windowChips) SetWindowChipVisible(state, chip, true);
  w.requestedVisible = 1;
  RefreshTextArea(state, w.x1, w.y1, w.x2 + 2, w.y2 + 2, true);
}

}  // namespace tarv
