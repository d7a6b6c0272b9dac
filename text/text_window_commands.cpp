// Commands that shape the text window: geometry, fonts, colours, shadow,
// visibility.
#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/wrapping_math.h"
#include "graphics/scene_arguments.h"
#include "text/backlog.h"
#include "text/scene_seam.h"
#include "text/text_args.h"
#include "text/text_commands_families.h"
#include "text/text_display.h"
#include "text/text_window_ops.h"

namespace tarv {
namespace {

// The corners passed are inclusive, hence the - 1. The last argument false repaints at once
// instead of through the window transition.
void RepaintWholeScreen(EngineState& state) {
  RefreshTextArea(state, 0, 0, state.script.screenWidth - 1, state.script.screenHeight - 1, false);
}

// Runs both setwindow and setwindow3. Every argument is read before the window is touched, because
// the hide and the page clear below still work with the old geometry. The script text chooses
// between two forms: a filter colour with four corners, or a picture whose own size gives the
// lower right corner.
void SetWindow(EngineState& state, bool empty_backlog) {
  TextState& t = state.text;
  TextWindow& w = t.window;
  int32_t v[11];
  // Slots in script order: 0-1 origin, 2-3 columns and lines, 4-5 glyph size, 6-7 gaps between
  // glyphs, 8 speed, 9 bold, 10 shadow.
  v[0] = EvaluateExpression(state);
  for (int i = 1; i < 11; ++i) v[i] = ReadNextNumber(state);
  if (v[2] < 0 || v[3] < 0) {
    ScriptError(state, "エラー", "setwindowの縦横文字数指定が間違っています。");
  }
  ExpectComma(state);
  // A "#" can only start a colour here; anything else is read as a string naming the picture.
  bool colour = PeekByte(state) == '#';
  int32_t background = 0;
  std::string picture;
  int32_t corners[4] = {0, 0, 0, 0};
  if (colour) {
    background = static_cast<int32_t>(ReadColourArgument(state));
    for (int32_t& c : corners) c = ReadNextNumber(state);
  } else {
    ReadStringExpression(state, picture);
    corners[0] = ReadNextNumber(state);
    corners[1] = ReadNextNumber(state);
  }
  // Must run before the corners are overwritten: it refreshes the rectangle the window occupies
  // now. It also clears the displayed flag, so the repaint inside ClearTextPage does nothing.
  HideTextWindowNow(state);
  ClearTextPage(state);
  // setwindow empties the backlog, setwindow3 keeps it.
  if (empty_backlog) ClearBacklog(state);
  t.windowGeometrySet = 1;
  w.originX = v[0];
  w.originY = v[1];
  t.lineWidthChars = v[2];
  t.pageLines = v[3];
  w.glyphWidth = v[4];
  w.glyphHeight = v[5];
  // The script gives gaps, the window keeps the step from cell to cell: glyph width 26 with gap 0
  // steps 26, glyph height 26 with gap 2 steps 28.
  w.advanceX = WrappingAdd(v[4], v[6]);
  w.advanceY = WrappingAdd(v[5], v[7]);
  w.speed = v[8];
  w.bold = v[9];
  w.shadow = v[10];
  w.x1 = corners[0];
  w.y1 = corners[1];
  if (colour) {
    w.background = background;
    w.x2 = corners[2];
    w.y2 = corners[3];
    w.backgroundPicture = Surface{};
  } else {
    // -1 is what makes DrawWindowBackground use the picture instead of a colour filter.
    w.background = -1;
    LoadPicture(state, picture, w.backgroundPicture);
    // Corners are inclusive, so the size counts one less: a cell 640 wide at x1 = 0 ends at x2 =
    // 639. The cell width is used, not the full picture width, since the picture may also hold its
    // mask.
    w.x2 = WrappingAdd(w.x1, PictureCellWidth(w.backgroundPicture) - 1);
    w.y2 = WrappingAdd(w.y1, w.backgroundPicture.height - 1);
  }
  // The old and the new rectangle may lie apart, so refreshing just the new one could leave traces
  // of the old.
  RepaintWholeScreen(state);
}

// Swaps the background alone: geometry, metrics, page text and backlog stay. A new picture does
// not resize the window either; it is drawn from x1, y1 and cut at the existing x2, y2.
void CommandSetwindow2(EngineState& state) {
  TextWindow& w = state.text.window;
  SkipBlanks(state);
  if (PeekByte(state) == '#') {
    w.background = static_cast<int32_t>(ReadColourArgument(state));
    w.backgroundPicture = Surface{};
  } else {
    std::string picture;
    ReadStringExpression(state, picture);
    w.background = -1;
    LoadPicture(state, picture, w.backgroundPicture);
  }
  // DrawWindowBackground sets the flag again when the window is painted, so afterwards it tells
  // whether the window really is on the screen.
  w.displayed = 0;
  RefreshTextArea(state, w.x1, w.y1, SaturatingAdd(w.x2, 1), SaturatingAdd(w.y2, 1), false);
}

// Only the pending name changes. ClearTextPage copies it to faceName, so the text already on the
// page and the rest of that page keep one face.
void CommandFont(EngineState& state) {
  ReadStringExpression(state, state.text.window.nextFaceName);
}

void CommandDefaultfont(EngineState& state) {
  ReadStringExpression(state, state.text.window.defaultFaceName);
}

void CommandTextcolor(EngineState& state) {
  state.text.window.textColour = ColourFromRgb(static_cast<int32_t>(ReadColourArgument(state)));
}

// The accepted numbers match the 256 entries of colourSlots, which the number indexes directly.
void CommandSetcolor(EngineState& state) {
  int32_t n = EvaluateExpression(state);
  if (n < 0 || n > 255) ScriptError(state, "エラー", "setcolorの番号は0-255です");
  ExpectComma(state);
  state.text.window.colourSlots[static_cast<size_t>(n)] =
      static_cast<int32_t>(ReadColourArgument(state));
}

void CommandLinkcolor(EngineState& state) {
  TextWindow& w = state.text.window;
  SkipBlanks(state);
  if (PeekByte(state) != '#') {
    ScriptError(state, "エラー", "linkcolor命令の第一引数はリンク部分の#カラー指定です。");
  }
  int32_t normal = static_cast<int32_t>(ReadColourArgument(state));
  ExpectComma(state);
  if (PeekByte(state) != '#') {
    ScriptError(state, "エラー", "linkcolor命令の第ニ引数はアクティブ時の#カラー指定です。");
  }
  // The normal colour waits in a local until the second argument has passed its "#" check, so the
  // pair is stored together.
  w.linkColour = normal;
  w.linkActiveColour = static_cast<int32_t>(ReadColourArgument(state));
}

void CommandShadedistance(EngineState& state) {
  TextWindow& w = state.text.window;
  int32_t dx = EvaluateExpression(state);
  int32_t dy = ReadNextNumber(state);
  // Once set, the given offset replaces the default shadow of one pixel to the right, even when it
  // is 0, 0. Whether there is a shadow at all still depends on the window's shadow setting.
  w.shadowDistanceSet = 1;
  w.shadowDX = dx;
  w.shadowDY = dy;
}

// Takes three forms: the word clear, a face alone, or a face with six metrics.
void CommandSpfont(EngineState& state) {
  TextWindow& w = state.text.window;
  SkipBlanks(state);
  unsigned char c = AsciiLower(PeekByte(state));
  if (c == 'c') {
    Token word;
    ReadToken(state, word);
    if (word.View() != "clear") {
      ScriptError(state, "エラー", "spfontの引数は、文字列もしくはclearです。");
    }
    // A width of -1 alone marks the sprite font as not set; the other fields keep their old
    // values.
    w.spriteFont.glyphWidth = -1;
    return;
  }
  SpriteFont& f = w.spriteFont;
  ReadStringExpression(state, f.face);
  // With a face alone the window's metrics are copied as they are now; a later setwindow does not
  // change the sprite font.
  if (!MoreArguments(state)) {
    f.glyphWidth = w.glyphWidth;
    f.glyphHeight = w.glyphHeight;
    f.advanceX = w.advanceX;
    f.advanceY = w.advanceY;
    f.bold = w.bold;
    f.shadow = w.shadow;
    return;
  }
  int32_t width = ReadNextNumber(state);
  int32_t height = ReadNextNumber(state);
  int32_t pitch_x = ReadNextNumber(state);
  int32_t pitch_y = ReadNextNumber(state);
  f.bold = ReadNextNumber(state);
  f.shadow = ReadNextNumber(state);
  f.glyphWidth = width;
  f.glyphHeight = height;
  // As in setwindow, the script gives gaps: width 24 and gap 2 make a step of 26.
  f.advanceX = WrappingAdd(width, pitch_x);
  f.advanceY = WrappingAdd(height, pitch_y);
}

void CommandMojitype(EngineState& state) {
  state.text.window.stringStyle = EvaluateExpression(state);
}

void CommandTateyoko(EngineState& state) {
  TextState& t = state.text;
  t.window.verticalRequested = EvaluateExpression(state);
  // The grid reads its columns and lines differently in vertical mode, so the direction switches
  // at once only while the cursor is at the page's start. Otherwise just the request is recorded.
  if (t.cursorColumn == 0 && t.cursorLine == 0) t.window.vertical = t.window.verticalRequested;
}

void CommandTextmode(EngineState& state) {
  int32_t n = EvaluateExpression(state);
  // Goes by eraseMode: after erasetextwindow 0 the window is not taken off here, though
  // DrawTextWindow paints nothing once textMode is 0.
  if (state.text.window.displayed) HideTextWindowForChange(state, false);
  state.text.window.textMode = n;
}

void CommandErasetextwindow(EngineState& state) {
  TextWindow& w = state.text.window;
  int32_t n = EvaluateExpression(state);
  // Splits one number into two flags: 0 gives 0 and 0, 1 gives 1 and 0, 2 gives 1 and 1, where the
  // second keeps the window during standing picture changes.
  w.eraseMode = n == 2 ? 1 : n;
  w.keepForStandingPictures = n == 2 ? 1 : 0;
}

void CommandWindowback(EngineState& state) {
  state.text.window.windowBack = 1;
}

void CommandWindowchip(EngineState& state) {
  std::vector<int32_t>& chips = state.text.window.windowChips;
  int32_t n = EvaluateExpression(state);
  // The number is evaluated even when the list is full, so the script position still moves past
  // it; from the 1001st on it is dropped. Duplicates are kept.
  if (chips.size() < 1000) chips.push_back(n);
}

void SetChips(EngineState& state, bool visible) {
  for (int32_t n : state.text.window.windowChips) SetWindowChipVisible(state, n, visible);
}

void CommandTextoff(EngineState& state) {
  SetChips(state, false);
  // Returns at once when the window is not displayed, so then only the chips change.
  HideTextWindowNow(state);
}

void CommandTexton(EngineState& state) {
  TextWindow& w = state.text.window;
  SetChips(state, true);
  // Unlike ShowTextWindowIfHidden, the refresh runs even if the window is already displayed.
  w.requestedVisible = 1;
  RefreshTextArea(state, w.x1, w.y1, SaturatingAdd(w.x2, 1), SaturatingAdd(w.y2, 1), true);
}

// The text layer is left untouched, so textshow brings back the same text that texthide took away.
void SetTextHidden(EngineState& state, int32_t hidden) {
  TextWindow& w = state.text.window;
  w.textHidden = hidden;
  RefreshTextArea(state, w.x1, w.y1, SaturatingAdd(w.x2, 1), SaturatingAdd(w.y2, 1), true);
}

void CommandTextclear(EngineState& state) {
  // ClearTextPage leaves the backlog alone, so the page has to be committed separately.
  CommitPageToBacklog(state);
  ClearTextPage(state);
}

}  // namespace

std::span<const CommandBinding> TextWindowCommands() {
  // Static because the returned span only views the array, which must outlive the call.
  static constexpr CommandBinding kCommands[] = {
      {"defaultfont", CommandDefaultfont},
      {"erasetextwindow", CommandErasetextwindow},
      {"font", CommandFont},
      {"linkcolor", CommandLinkcolor},
      {"mojitype", CommandMojitype},
      {"setcolor", CommandSetcolor},
      {"setfont", CommandFont},
      {"setwindow", [](EngineState& state) { SetWindow(state, true); }},
      {"setwindow2", CommandSetwindow2},
      {"setwindow3", [](EngineState& state) { SetWindow(state, false); }},
      {"shadedistance", CommandShadedistance},
      {"spfont", CommandSpfont},
      {"tateyoko", CommandTateyoko},
      {"textclear", CommandTextclear},
      {"textcolor", CommandTextcolor},
      {"texthide", [](EngineState& state) { SetTextHidden(state, 1); }},
      {"textmode", CommandTextmode},
      {"textoff", CommandTextoff},
      {"texton", CommandTexton},
      {"textshow", [](EngineState& state) { SetTextHidden(state, 0); }},
      {"englishdialog", [](EngineState& state) { state.text.englishDialog = 1; }},
      {"noteraseman", [](EngineState& state) { state.text.keepStandingWhenSpritesHidden = 1; }},
      {"underline",
       [](EngineState& state) { state.graphics.scene.baseline = EvaluateExpression(state); }},
      {"windowback", CommandWindowback},
      {"windowchip", CommandWindowchip},
  };
  return kCommands;
}

}  // namespace tarv
