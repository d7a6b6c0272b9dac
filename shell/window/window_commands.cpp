// The window's script commands: caption, version texts, the menu
// definitions, the menu_* commands, display and compatibility switches.
#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "shell/platform/platform.h"
#include "shell/window/menu_definition.h"
#include "shell/window/pump.h"
#include "shell/window/window_menu.h"

namespace tarv {
namespace {

namespace menu = shell::menu;

constexpr size_t kMaxVersionText = 255;

void CommandCaption(EngineState& state) {
  std::string text;
  ReadStringExpression(state, text);
  state.platform->SetCaption(text);
}

void CommandVersionstr(EngineState& state) {
  WindowState& w = state.window;
  ReadStringExpression(state, w.versionText);
  ExpectComma(state);
  ReadStringExpression(state, w.creditText);
  if (w.versionText.size() > kMaxVersionText) w.versionText.resize(kMaxVersionText);
  if (w.creditText.size() > kMaxVersionText) w.creditText.resize(kMaxVersionText);
}

// Lets the window handle what is pending: 50 times a pump with a pause and 1 ms.
void ProcessMessages(EngineState& state) {
  for (int i = 0; i < 50; ++i) {
    PumpOneWithPause(state);
    state.platform->Sleep(1);
  }
}

template <int32_t Command>
void CommandMenu(EngineState& state) {
  ProcessMessages(state);
  PostMenuCommand(state, Command);
  ProcessMessages(state);
}

void CommandIsfull(EngineState& state) {
  int32_t n = ReadNumericVariableArgument(state, "構文エラー", "isfullの引数は数字変数です。");
  state.values.numVars[n] = state.platform->IsFullscreen() ? 1 : 0;
}

void CommandMinimizewindow(EngineState& state) {
  state.platform->Minimize();
}

void CommandDllfont(EngineState& state) {
  std::string library;
  ReadStringExpression(state, library);
  // Seam: a named library is loaded through the plug-in library cache and
  // its "Font" export draws the glyphs; "" switches it off.
  state.window.glyphLibrary = std::move(library);
}

}  // namespace

std::span<const CommandBinding> WindowCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"caption", CommandCaption},
      {"ctrlalt", [](EngineState& state) { state.window.ctrlAlt = 1; }},
      {"deletemenu", CommandDeletemenu},
      {"dllfont", CommandDllfont},
      {"insertmenu", CommandInsertmenu},
      {"isfull", CommandIsfull},
      {"killmenu", CommandKillmenu},
      {"menu_automode", CommandMenu<menu::kAutoMode>},
      {"menu_cd_off", CommandMenu<menu::kCdOff>},
      {"menu_cd_on", CommandMenu<menu::kCdOn>},
      {"menu_click_def", CommandMenu<menu::kClickDefault>},
      {"menu_click_page", CommandMenu<menu::kClickPage>},
      {"menu_dwavvol", CommandMenu<menu::kVolume>},
      {"menu_end", CommandMenu<menu::kEnd>},
      {"menu_full", CommandMenu<menu::kFullscreen>},
      {"menu_window", CommandMenu<menu::kWindowed>},
      {"minimizewindow", CommandMinimizewindow},
      // Accepted like `automode`: changes nothing.
      {"mode_ext", [](EngineState&) {}},
      {"mode_plim", [](EngineState& state) { state.window.modePlim = 1; }},
      {"mode_zorva", [](EngineState& state) { state.window.modeZorva = 1; }},
      {"resetmenu", CommandResetmenu},
      {"versionstr", CommandVersionstr},
  };
  return kCommands;
}

}  // namespace tarv
