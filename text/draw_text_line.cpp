// DrawTextLine: one chunk of story text onto the grid of the text window,
// character by character, with its inline controls and waits.
#include <algorithm>

#include "engine/script_error.h"
#include "engine/wrapping_math.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"
#include "text/backlog.h"
#include "text/glyph_access.h"
#include "text/glyph_blend.h"
#include "text/line_run.h"
#include "text/scene_seam.h"
#include "text/text_display.h"
#include "text/text_window_ops.h"

namespace tarv {
namespace {

constexpr uint16_t kLineFeedByte = '\n';

void CheckLineOverflow(EngineState& state) {
  const TextState& t = state.text;
  int32_t limit = t.window.vertical ? t.lineWidthChars : t.pageLines;
  if (t.cursorLine >= limit) {
    ScriptError(state, "エラー", "文字が枠をはみ出してしまいました。");
  }
}

// The sums are 64-bit so that a huge pen position can't wrap round and pass. Touching the right or
// bottom edge already counts as bad: on a 640 pixel wide screen a 24 pixel glyph may start at 615,
// not at 616.
bool BadGlyphBox(const EngineState& state, int32_t x, int32_t y) {
  const TextWindow& w = state.text.window;
  int64_t right = int64_t{x} + w.glyphWidth, bottom = int64_t{y} + w.glyphHeight;
  return x < 0 || y < 0 || right >= state.script.screenWidth || right >= w.x2 ||
         bottom >= state.script.screenHeight || bottom >= w.y2 || x < w.x1 || y < w.y1;
}

bool ClickArrived(EngineState& state) {
  bool enter = state.window.lastMessage == static_cast<int32_t>(shell::MessageKind::Char) &&
               state.window.lastX == '\r';
  return state.window.leftClick || SkipKeyHeld(state) || enter;
}

// The per-character delay, measured from `start`; a click or the skip key
// ends it and every later delay of the chunk.
void CharacterDelay(LineRun& run, uint32_t start) {
  EngineState& state = run.state;
  TextState& t = state.text;
  if (run.instant || run.restImmediate || t.pageSkip || t.skipMode) return;
  int32_t d = CurrentTextSpeed(t);
  shell::Platform& p = *state.platform;
  while (static_cast<int64_t>(p.Now() - start) < d) {
    bool took = PumpOneSleepWhenIdle(state);
    if (took && ClickArrived(state)) {
      run.restImmediate = true;
      // restImmediate ends with this LineRun, but pageSkip is kept in TextState and so also
      // silences the delays of later chunks.
      if (t.clickSkipPage) t.pageSkip = 1;
    }
    RunAnimationStep(state);
    if (run.restImmediate) break;
  }
}

void DrawWindowGlyph(LineRun& run, uint8_t b0, uint8_t b1) {
  EngineState& state = run.state;
  TextWindow& w = state.text.window;
  const GlyphBitmap& g =
      Glyphs(state).Filtered(*run.font, w.glyphWidth, w.glyphHeight, b0, b1, w.bold != 0);
  PixelView display = DisplayPixels(state);
  shell::Rect screen{0, 0, state.script.screenWidth, state.script.screenHeight};
  BlendGlyph(display, &state.text.layer, g, run.penX, run.penY, run.colour,
             WindowShadow(w, w.shadow != 0), screen);
  // In instant mode nothing is presented here; DrawTextLine presents the whole window once at its
  // end.
  if (!run.instant) PresentDisplay(state, GlyphBox(w, run.penX, run.penY));
}

// After a character: the clickstr wait, processed as if "@" or "\" followed.
Flow ClickstrWait(LineRun& run, const LookAhead& ahead, uint16_t character, bool marked) {
  EngineState& state = run.state;
  TextState& t = state.text;
  if (t.clickstrChars.empty() || marked) return Flow::Continue;
  // In a run of clickstr characters only the last one waits, so each earlier one passes here.
  if (!ahead.characters.empty() && InCharacterSet(t.clickstrChars, ahead.characters[0])) {
    return Flow::Continue;
  }
  if (ahead.waitFirst || !InCharacterSet(t.clickstrChars, character)) return Flow::Continue;
  if (state.control.textgosubOn) {
    // The rest of the chunk is read again after the textgosub routine.
    state.script.position -= static_cast<int32_t>(run.length - run.pos);
    // The position above must be moved back before length is cut, as the distance comes from the
    // old length: 40 - 12 = 28 bytes. The NULs then end the loop in DrawTextLine at this point.
    run.length = run.pos;
    run.text.resize(run.pos);
    run.text.append(8, '\0');
  }
  if (t.cursorLine >= int64_t{t.pageLines} - state.script.clickstrLines) {
    return RunPageEndControl(run);
  }
  return RunClickWaitControl(run);
}

// Draws the two-byte character at run.pos and moves the cursor and pen past it. The wrap comes
// before the clickstr wait, so the wait judges the line on which the next character will stand.
Flow DrawCharacter(LineRun& run) {
  EngineState& state = run.state;
  TextState& t = state.text;
  TextWindow& w = t.window;
  uint8_t b0 = run.At(run.pos), b1 = run.At(run.pos + 1);
  if (b0 == 0 || b1 == 0) return Flow::Stop;
  if (!w.textMode) {
    ScriptError(state, "エラー！", "textmodeが非表示設定なのに文字を書こうとしました。");
  }
  if (BadGlyphBox(state, run.penX, run.penY)) {
    ScriptError(state, "エラー！", "文字がウィンドウからはみ出ました");
  }
  char bytes[2] = {static_cast<char>(b0), static_cast<char>(b1)};
  LogPageText(state, std::string_view(bytes, 2));
  // Taken before drawing, so the time spent on the glyph counts towards the character's delay.
  uint32_t start = state.platform->Now();
  DrawWindowGlyph(run, b0, b1);
  CharacterDelay(run, start);
  run.pos += 2;
  bool marked = run.noClickstrNext;
  run.noClickstrNext = false;

  LookAhead ahead = ScanAhead(run, run.pos);
  int32_t m = KinsokuCount(t, ahead);
  // The pen moves first, so the test below looks at the next cell. With originX 0, advanceX 26 and
  // 20 columns the last cell starts at 494: a pen at 494 stays with m = 0, but m = 1 gives 520 and
  // wraps.
  if (w.vertical) {
    run.penY += w.advanceY;
  } else {
    run.penX += w.advanceX;
  }
  ++t.cursorColumn;
  // The line is full when the pen, moved on by the characters that must
  // stay with the next one, passes the last cell.
  bool wrap = w.vertical ? int64_t{w.originY} + int64_t{w.advanceY} * (t.pageLines - 1) <
                               int64_t{run.penY} + int64_t{m} * w.advanceY
                         : int64_t{w.originX} + int64_t{w.advanceX} * (t.lineWidthChars - 1) <
                               int64_t{run.penX} + int64_t{m} * w.advanceX;
  if (wrap) {
    WrapLine(state);
    // Needs the cursor WrapLine has just set, since the pen is derived from cursorLine and
    // cursorColumn.
    PlacePenAfterWrap(run);
  }
  return ClickstrWait(run, ahead, static_cast<uint16_t>((b0 << 8) | b1), marked);
}

// Outside English mode "_" before "@" or "\" swallows that wait; before another byte it only keeps
// the next drawn character from starting a clickstr wait. In English mode "_" is itself the first
// byte of a drawn pair, unless a wait byte follows.
Flow RunUnderscore(LineRun& run) {
  unsigned char next = run.At(run.pos + 1);
  if (run.state.script.english) {
    if (next == '@' || next == '\\') {
      ++run.pos;  // the wait byte is drawn as part of a character
      return DrawCharacter(run);
    }
    return DrawCharacter(run);
  }
  if (next == '@' || next == '\\') {
    run.pos += 2;
    return Flow::Continue;
  }
  run.noClickstrNext = true;
  ++run.pos;
  return Flow::Continue;
}

// Helpers that are followed by Continue must move run.pos themselves, or the loop in DrawTextLine
// would meet the same byte again.
Flow RunControl(LineRun& run, unsigned char c) {
  switch (c) {
    case ' ':
      ++run.pos;
      return Flow::Continue;
    case '!':
      RunBangControl(run);
      return Flow::Continue;
    case '#':
      RunColourControl(run);
      return Flow::Continue;
    case '&':
      RunColourSlotControl(run);
      return Flow::Continue;
    case '(':
      OpenRubyGroup(run);
      return Flow::Continue;
    case '/':
      if (run.ruby == RubyPhase::Base) {
        RubySlash(run);
        return Flow::Continue;
      }
      if (run.pos + 1 != run.length) {
        ScriptError(run.state, "エラー", "表示文中の、/の次は改行文字でなければなりません。");
      }
      // Stop leaves the loop without reaching the end-of-chunk NewLine, so the next chunk goes on
      // from the same cursor cell.
      return Flow::Stop;
    case ')':
      CloseRubyGroup(run);
      return Flow::Continue;
    case '<':
      OpenTextButton(run);
      return Flow::Continue;
    case '>':
      CloseTextButton(run);
      return Flow::Continue;
    case '{':
      RunAssignmentBlock(run);
      return Flow::Continue;
    default:
      return DrawCharacter(run);
  }
}

// Keep this list equal to the cases of RunControl: a byte missing here never gets to its case and
// is taken as text.
bool IsControlByte(unsigned char c) {
  switch (c) {
    case ' ':
    case '!':
    case '#':
    case '&':
    case '(':
    case '/':
    case ')':
    case '<':
    case '>':
    case '{':
      return true;
    default:
      return false;
  }
}

}  // namespace

void MakeLineFont(LineRun& run) {
  const TextWindow& w = run.state.text.window;
  run.font = Glyphs(run.state).Select(WindowFontRequest(w, w.vertical != 0));
}

void PlacePen(LineRun& run) {
  const TextState& t = run.state.text;
  const TextWindow& w = t.window;
  if (w.vertical) {
    run.penX = CellPosition(w.originX, int64_t{t.lineWidthChars} - t.cursorLine - 1, w.advanceX);
    run.penY = CellPosition(w.originY, t.cursorColumn, w.advanceY);
    if (run.rubyActive) run.penX += w.glyphWidth - w.advanceX;
    return;
  }
  run.penX = CellPosition(w.originX, t.cursorColumn, w.advanceX);
  run.penY = CellPosition(w.originY, t.cursorLine, w.advanceY);
  if (run.rubyActive) {
    // Sets the glyph at the bottom of its line and leaves the spare height above it: advanceY 36
    // and glyphHeight 24 move it down by 12.
    run.penY += w.advanceY - w.glyphHeight;
    if (t.rubyOn2) run.penY = WrappingAdd(run.penY, run.rubyHeight);
  }
}

void PlacePenAfterWrap(LineRun& run) {
  const TextState& t = run.state.text;
  const TextWindow& w = t.window;
  PlacePen(run);
  if (!w.vertical && t.rubyOn2 && run.rubyActive) {
    // In this ruby mode wrapped lines lie rubyHeight + advanceY apart, for example 12 + 30 = 42,
    // so the Y that PlacePen worked out is replaced.
    run.penY = CellPosition(w.originY, t.cursorLine, run.rubyHeight + w.advanceY) + run.rubyHeight;
  }
}

void NewLine(EngineState& state) {
  TextState& t = state.text;
  ++t.cursorLine;
  t.cursorColumn = 0;
  char lf = static_cast<char>(kLineFeedByte);
  LogPageText(state, std::string_view(&lf, 1));
  CheckLineOverflow(state);
}

// Unlike NewLine, an automatic wrap is logged only when there is an indent: an indent of 2 logs a
// line feed and two full-width spaces. The pen is not touched, so the caller has to place it
// again.
void WrapLine(EngineState& state) {
  TextState& t = state.text;
  ++t.cursorLine;
  t.cursorColumn = 0;
  CheckLineOverflow(state);
  if (t.indent > 0) {
    std::string logged = "\n";
    for (int32_t i = 0; i < t.indent; ++i) logged += "\x81\x40";
    LogPageText(state, logged);
    t.cursorColumn = t.indent;
  }
}

void DrawTextLine(EngineState& state, std::string_view chunk, int /*flags*/) {
  state.platform->AppendTextLog(chunk);
  TextState& t = state.text;
  TextWindow& w = t.window;
  LineRun run(state);
  run.text.assign(chunk.data(), chunk.size());
  size_t nul = run.text.find('\0');
  if (nul != std::string::npos) run.text.resize(nul);
  // Taken after the cut at the first NUL and before the padding, so length counts text bytes only,
  // while reads just past the end find zeros.
  run.length = run.text.size();
  run.text.append(8, '\0');
  bool english = state.script.english != 0;

  // The direction changes only with the cursor at the start of a page; a change further down would
  // mix two layouts.
  if (t.cursorColumn == 0 && t.cursorLine == 0) w.vertical = w.verticalRequested;
  // A failed find gives npos, which is never below length, so rubyOn2 acts only on chunks that
  // contain "(".
  run.rubyActive = !english && (t.rubyOn || (t.rubyOn2 && run.text.find('(') < run.length));
  run.rubyWidth = t.rubyWidth == -1 ? w.glyphWidth / 2 : t.rubyWidth;
  run.rubyHeight = t.rubyHeight == -1 ? w.glyphHeight / 2 : t.rubyHeight;
  run.characters = static_cast<int32_t>(run.length / 2);
  t.chunkCharacters = run.characters;
  PlacePen(run);

  shell::Rect window = WindowRect(w);
  window.right = std::min(window.right, state.script.screenWidth);
  window.bottom = std::min(window.bottom, state.script.screenHeight);
  window.left = std::max(window.left, 0);
  window.top = std::max(window.top, 0);
  // The clipped rectangle serves only this test. With nothing of the window on screen, the chunk
  // ends before the cursor or the page log changes.
  if (window.Empty()) return;
  ShowTextWindowIfHidden(state);
  MakeLineFont(run);
  run.colour = w.textColour;
  int32_t speed = CurrentTextSpeed(t);
  run.instant = speed == 0;

  Flow flow = Flow::Continue;
  while (flow == Flow::Continue) {
    unsigned char c = run.At(run.pos);
    if (c == 0) {
      // At column 0 there is no line to end, so a line that was filled exactly and wrapped without
      // an indent is not followed by a blank one.
      if (t.cursorColumn != 0 && !run.pageEnded) NewLine(state);
      break;
    }
    // Tab, the two waits and "_" are tested before the English check and so work in both modes;
    // the other control bytes are plain text in English.
    if (c == '\t') {
      ++run.pos;
    } else if (c == '@') {
      ++run.pos;
      flow = RunClickWaitControl(run);
    } else if (c == '\\') {
      ++run.pos;
      flow = RunPageEndControl(run);
    } else if (c == '_') {
      flow = RunUnderscore(run);
    } else if (!english && IsControlByte(c)) {
      flow = RunControl(run, c);
    } else if (run.ruby == RubyPhase::Reading) {
      // The reading is logged here, not drawn. A lone last byte moves pos by one, so that the loop
      // still meets the closing NUL.
      char bytes[2] = {static_cast<char>(c), static_cast<char>(run.At(run.pos + 1))};
      LogPageText(state, std::string_view(bytes, bytes[1] ? 2 : 1));
      run.pos += bytes[1] ? 2 : 1;
    } else {
      flow = DrawCharacter(run);
    }
  }
  if (run.instant) PresentTextWindow(state);
}

}  // namespace tarv
