// Ruby groups "(base/reading)": the base is drawn as story text, spaced so
// that the reading fits over it, and the reading is drawn small above it
// (beside it in vertical text).
#include <algorithm>

#include "engine/wrapping_math.h"
#include "shell/platform/encoding.h"
#include "text/backlog.h"
#include "text/glyph_access.h"
#include "text/glyph_blend.h"
#include "text/line_run.h"
#include "text/scene_seam.h"

namespace tarv {
namespace {

constexpr size_t kMaxReadingBytes = 99;
// Far more than any screen: a larger spread only pushes the pen off it.
constexpr int64_t kMaxRubyExcess = 1 << 20;

// Finds "/" and then ")" after the "(" at `open`, stepping over double-byte
// characters; false when the group is not complete in the chunk.
bool FindGroup(const LineRun& run, size_t open, size_t& slash, size_t& close) {
  size_t p = open + 1;
  // Zero can stand for "not found", as the search starts after "(" and an index is at least 1. A
  // second "/" is passed over as an ordinary character, while a ")" before the first "/" makes the
  // group incomplete.
  slash = close = 0;
  while (p < run.length) {
    unsigned char c = run.At(p);
    if (shell::IsSjisLeadByte(c)) {
      p += 2;
      continue;
    }
    if (c == '/' && !slash) {
      slash = p;
    } else if (c == ')') {
      if (!slash) return false;
      close = p;
      return true;
    }
    ++p;
  }
  return false;
}

void Log(LineRun& run, char c) {
  LogPageText(run.state, std::string_view(&c, 1));
}

}  // namespace

// Expects run.pos at the "(". It measures the whole group ahead, wraps the line if needed, moves
// the pen by half the excess and enters the Base phase; the base is then drawn as ordinary text
// until RubySlash and CloseRubyGroup take over.
void OpenRubyGroup(LineRun& run) {
  EngineState& state = run.state;
  TextState& t = state.text;
  const TextWindow& w = t.window;
  size_t slash = 0, close = 0;
  if (!FindGroup(run, run.pos, slash, close)) {
    ++run.pos;  // no complete group: the "(" is dropped
    return;
  }
  Log(run, '(');
  // Sizes in 64 bits: script values may be anything.
  int64_t base_chars = static_cast<int64_t>((slash - run.pos - 1) / 2);
  int64_t reading_chars = static_cast<int64_t>((close - slash - 1) / 2);
  run.rubyStartX = run.penX;
  run.rubyStartY = run.penY;
  int64_t excess = 0;
  if (w.vertical) {
    int64_t reading = reading_chars * run.rubyHeight;
    excess = std::max<int64_t>(0, reading - base_chars * w.glyphHeight);
  } else {
    int64_t reading = reading_chars * run.rubyWidth;
    int64_t line_end = w.originX + int64_t{w.advanceX} * t.lineWidthChars;
    // Width is tested with the advance, but the excess is taken from the glyph width. Two base
    // characters with advance 26 and glyph width 24 under a 60 pixel reading: 52 < 60, so the
    // excess is 60 - 48 = 12.
    bool wider = base_chars * w.advanceX < reading;
    // One more advance is kept free at the line end. With the pen at 500, advance 26 and 2 base
    // characters, 500 + 78 = 578, so the group wraps if the line ends at 578 or before.
    bool wrap = wider ? run.penX + int64_t{w.advanceX} + reading >= line_end
                      : run.penX + w.advanceX * (base_chars + 1) >= line_end;
    if (wrap) {
      WrapLine(state);
      PlacePenAfterWrap(run);
      // The reading is placed from these, so they must follow the pen to the new line.
      run.rubyStartX = run.penX;
      run.rubyStartY = run.penY;
    }
    excess = wider ? reading - base_chars * w.glyphWidth : 0;
  }
  run.rubyExcess =
      static_cast<int32_t>(std::clamp<int64_t>(excess, -kMaxRubyExcess, kMaxRubyExcess));
  if (w.vertical) {
    run.penY += run.rubyExcess / 2;
  } else {
    // Half the excess goes before the base and the rest after it in CloseRubyGroup: 13 gives 6 now
    // and 7 then, so no pixel is lost.
    run.penX += run.rubyExcess / 2;
  }
  run.rubyOpen = run.pos;
  run.ruby = RubyPhase::Base;
  ++run.pos;
}

void RubySlash(LineRun& run) {
  const TextWindow& w = run.state.text.window;
  Log(run, '/');
  int32_t base_bytes = static_cast<int32_t>(run.pos - run.rubyOpen - 1);
  // The length the reading is spread over: excess 12 and 4 base bytes at advance 26 give 12 + 52 =
  // 64.
  run.rubyBaseLength = static_cast<int32_t>(std::clamp<int64_t>(
      run.rubyExcess + int64_t{base_bytes} * w.advanceX / 2, -(1 << 24), 1 << 24));
  run.ruby = RubyPhase::Reading;
  ++run.pos;
  run.rubyReadingStart = run.pos;
}

void CloseRubyGroup(LineRun& run) {
  if (run.ruby != RubyPhase::Reading) {
    ++run.pos;  // a ")" outside a group is dropped
    return;
  }
  TextState& t = run.state.text;
  const TextWindow& w = t.window;
  Log(run, ')');
  // An odd limit still leaves whole characters, as DrawRuby halves the byte count: 99 bytes draw
  // 49.
  size_t bytes = std::min(run.pos - run.rubyReadingStart, kMaxReadingBytes);
  DrawRuby(run, run.text.substr(run.rubyReadingStart, bytes));
  int32_t excess = run.rubyExcess;
  if (w.vertical) {
    // The column count grows by whole advances of the excess only, while the pen moves by every
    // pixel. The test keeps a zero advance out of the division.
    t.cursorColumn += w.advanceY > 0 ? excess / w.advanceY : 0;
    run.penY += excess - excess / 2;
  } else {
    t.cursorColumn += w.advanceX > 0 ? excess / w.advanceX : 0;
    run.penX += excess - excess / 2;
  }
  run.ruby = RubyPhase::Outside;
  ++run.pos;
}

void DrawRuby(LineRun& run, const std::string& reading) {
  EngineState& state = run.state;
  TextState& t = state.text;
  const TextWindow& w = t.window;
  // A reading under 2 bytes would give zero characters and a division by zero in the vertical
  // step.
  if (reading.size() < 2 || run.rubyWidth <= 0 || run.rubyHeight <= 0) return;
  FontRequest request;
  request.face = t.rubyFace.empty() ? w.faceName : t.rubyFace;
  // The font is asked for at three times the ruby height, and Filtered then delivers glyphs for
  // the real ruby size. Vertical text swaps width and height.
  request.height = ClampToInt32(3 * int64_t{w.vertical ? run.rubyWidth : run.rubyHeight});
  request.width = ClampToInt32(3 * int64_t{w.vertical ? run.rubyHeight : run.rubyWidth} / 2);
  request.bold = true;
  request.vertical = w.vertical != 0;
  GlyphRenderer& glyphs = Glyphs(state);
  SizedFont* font = glyphs.Select(request);
  PixelView display = DisplayPixels(state);
  shell::Rect screen{0, 0, state.script.screenWidth, state.script.screenHeight};
  int32_t chars = static_cast<int32_t>(reading.size() / 2);
  int32_t step = 0, centre = 0, x = 0, y = 0;
  if (w.vertical) {
    step = std::max(run.rubyHeight, run.rubyBaseLength / chars / 2);
    centre = step > run.rubyHeight ? (step - run.rubyHeight) / 2 : 0;
    x = run.rubyStartX + w.glyphWidth;
    y = run.rubyStartY;
  } else {
    // Base length 104 and a 4 byte reading give 208 / 5 = 41 per character. With ruby width 12 the
    // centre is (41 - 12) / 2 = 14, so the glyphs start 14 and 55 pixels in.
    step = 2 * run.rubyBaseLength / (static_cast<int32_t>(reading.size()) + 1);
    centre = step > run.rubyWidth ? (step - run.rubyWidth) / 2 : 0;
    x = run.rubyStartX;
    y = run.rubyStartY - run.rubyHeight;
  }
  shell::Rect drawn{x, y, x, y};
  for (int32_t k = 0; k < chars; ++k) {
    uint8_t b0 = static_cast<uint8_t>(reading[2 * k]),
            b1 = static_cast<uint8_t>(reading[2 * k + 1]);
    const GlyphBitmap& g = glyphs.Filtered(*font, run.rubyWidth, run.rubyHeight, b0, b1, false);
    int32_t gx = w.vertical ? x : x + k * step + centre;
    int32_t gy = w.vertical ? y + k * step + centre : y;
    // A reading keeps the text colour, also over a text button's base.
    BlendRubyGlyph(display, &t.layer, g, gx, gy, w.textColour, w.shadow != 0, screen);
    drawn.left = std::min(drawn.left, gx);
    drawn.top = std::min(drawn.top, gy);
    drawn.right = std::max(drawn.right, gx + run.rubyWidth + 1);
    drawn.bottom = std::max(drawn.bottom, gy + run.rubyHeight);
  }
  // The box around all glyphs is presented once; an instant run is presented later as a whole.
  if (!run.instant) PresentDisplay(state, ClipToView(display, drawn));
}

}  // namespace tarv
