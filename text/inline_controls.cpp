// The single-byte inline controls of story text: timed waits and speed
// ("!"), colours ("#", "&"), assignment blocks ("{...}") and text buttons
// ("<...>").
#include <cctype>

#include "engine/script_error.h"
#include "shell/platform/encoding.h"
#include "text/line_run.h"
#include "text/waits.h"

namespace tarv {
namespace {

// A run of decimal digits at the position; 0 when there is none.
int32_t ReadDigits(LineRun& run) {
  int64_t value = 0;
  while (std::isdigit(run.At(run.pos))) {
    value = value * 10 + (run.At(run.pos) - '0');
    // Clamping after each digit keeps the 64-bit sum from overflowing and the final cast in range.
    // However long the number is, all its digits are consumed.
    if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
    ++run.pos;
  }
  return static_cast<int32_t>(value);
}

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // The zero byte that At returns past the text also ends here, so look-ahead needs no length
  // check.
  return -1;
}

[[noreturn]] void BadAssignment(EngineState& state) {
  ScriptError(state, "エラー", "表示文中の{}の指定が間違っています。");
}

void SkipItemBlanks(LineRun& run) {
  while (run.At(run.pos) == ' ' || run.At(run.pos) == '\t' || run.At(run.pos) == '\n' ||
         run.At(run.pos) == '\r') {
    ++run.pos;
  }
}

// Returns an index from 0 to kVariableCount - 1. Anything else ends in BadAssignment, which
// doesn't return, so callers index the variable arrays without a check.
int32_t ReadVariableIndex(LineRun& run) {
  if (!std::isdigit(run.At(run.pos))) BadAssignment(run.state);
  int32_t n = ReadDigits(run);
  if (n >= kVariableCount) BadAssignment(run.state);
  return n;
}

}  // namespace

void RunBangControl(LineRun& run) {
  EngineState& state = run.state;
  unsigned char kind = run.At(run.pos + 1);
  if (kind != 'd' && kind != 'w' && kind != 's') {
    ++run.pos;  // the "!" is dropped; the next byte is read as usual
    return;
  }
  run.pos += 2;
  // "!sd" must be told apart before the digits are read, or it would count as "!s" without a
  // number, which sets speed 0.
  if (kind == 's' && run.At(run.pos) == 'd') {
    ++run.pos;
    TextState& t = state.text;
    // With -1, CurrentTextSpeed falls back to the default speed chosen by speedIndex.
    t.window.speed = t.speedMenuCustomised ? t.defaultSpeeds[0] : -1;
    return;
  }
  int32_t n = ReadDigits(run);
  if (kind == 's') {
    // Whether the chunk is shown at once was decided at its start; a new
    // speed changes the delay of the characters that follow, not that.
    state.text.window.speed = n;
    return;
  }
  TimedWait(state, n, kind == 'd');
}

void RunColourControl(LineRun& run) {
  int32_t rgb = 0;
  for (int k = 1; k <= 6; ++k) {
    // All six digits are checked before the position moves past them, so a short code such as
    // "#12x" loses only its "#" and the rest is read as text.
    int h = HexValue(run.At(run.pos + k));
    if (h < 0) {
      ++run.pos;  // no colour follows: the "#" is dropped
      return;
    }
    rgb = rgb * 16 + h;
  }
  run.pos += 7;
  run.state.text.window.textColour = ColourFromRgb(rgb);
  // Inside a button the link colour stays in use; CloseTextButton picks up the new text colour
  // from the window.
  if (!run.inButton) run.colour = run.state.text.window.textColour;
}

void RunColourSlotControl(LineRun& run) {
  ++run.pos;
  int32_t n = ReadDigits(run);
  // A slot number above 255 is consumed but changes no colour; "&" without digits selects slot 0.
  if (n < 0 || n > 255) return;
  TextWindow& w = run.state.text.window;
  w.textColour = ColourFromRgb(w.colourSlots[static_cast<size_t>(n)]);
  if (!run.inButton) run.colour = w.textColour;
}

// Reads items until "}": "%3,-12" stores -12 in numVars[3], and "$3,abc" stores "abc" in
// strVars[3]. Items before a faulty one have already been stored when the error is raised. A block
// without "}" reaches the zero byte after the text and fails too, so the loop ends.
void RunAssignmentBlock(LineRun& run) {
  EngineState& state = run.state;
  ++run.pos;
  for (;;) {
    SkipItemBlanks(run);
    unsigned char c = run.At(run.pos);
    if (c == '}') {
      ++run.pos;
      return;
    }
    if (c == ',') {
      ++run.pos;
      continue;
    }
    if (c == '%') {
      ++run.pos;
      int32_t n = ReadVariableIndex(run);
      SkipItemBlanks(run);
      if (run.At(run.pos) != ',') BadAssignment(state);
      ++run.pos;
      SkipItemBlanks(run);
      bool negative = run.At(run.pos) == '-';
      if (negative) ++run.pos;
      if (!std::isdigit(run.At(run.pos))) BadAssignment(state);
      int32_t value = ReadDigits(run);
      state.values.numVars[static_cast<size_t>(n)] = negative ? -value : value;
      continue;
    }
    if (c == '$') {
      ++run.pos;
      int32_t n = ReadVariableIndex(run);
      SkipItemBlanks(run);
      if (run.At(run.pos) != ',') BadAssignment(state);
      ++run.pos;
      std::string value;
      while (run.pos < run.length && run.At(run.pos) != ',' && run.At(run.pos) != '}') {
        // A Shift-JIS trail byte can have the value of "}", so it is copied together with its lead
        // byte and not tested as an end mark. Blanks after the comma belong to the string.
        if (shell::IsSjisLeadByte(run.At(run.pos)) && run.pos + 1 < run.length) {
          value.push_back(static_cast<char>(run.At(run.pos++)));
        }
        value.push_back(static_cast<char>(run.At(run.pos++)));
      }
      state.values.strVars[static_cast<size_t>(n)] = std::move(value);
      continue;
    }
    BadAssignment(state);
  }
}

void OpenTextButton(LineRun& run) {
  TextState& t = run.state.text;
  ++run.pos;
  TextButton b;
  if (std::isdigit(run.At(run.pos))) {
    b.number = ReadDigits(run);
  } else {
    b.number = t.nextTextButtonNumber;
  }
  // Numbering continues from an explicit number: after "<5" a plain "<" gets 6.
  t.nextTextButtonNumber = b.number + 1;
  b.left = run.penX;
  b.top = run.penY;
  // Copies the label ahead without moving run.pos, so the chunk still goes on to process the same
  // bytes. Both bytes of a pair are tested for ">", and the label stops at 254 bytes.
  for (size_t p = run.pos; p + 1 < run.length && run.At(p) != '>' && b.text.size() < 254; p += 2) {
    b.text.push_back(static_cast<char>(run.At(p)));
    if (run.At(p + 1) == '>') break;
    b.text.push_back(static_cast<char>(run.At(p + 1)));
  }
  run.button = std::move(b);
  run.inButton = true;
  run.colour = ColourFromRgb(t.window.linkColour);
}

void CloseTextButton(LineRun& run) {
  TextState& t = run.state.text;
  const TextWindow& w = t.window;
  ++run.pos;
  // A ">" with no open button is stepped over and otherwise ignored.
  if (!run.inButton) return;
  run.inButton = false;
  TextButton b = std::move(run.button);
  b.right = run.penX - 1;
  // With the pen back at the line's start, right would fall left of the origin, so the full line
  // width is used: origin 10, advance 24 and 20 characters give 10 + 480 - 1 = 489.
  if (b.right < w.originX) b.right = w.originX + w.advanceX * t.lineWidthChars - 1;
  b.action.clear();
  run.colour = w.textColour;
  // Once the page holds 100 buttons, further ones are dropped here, though the colour has already
  // been restored.
  if (t.pageButtons.size() < 100) t.pageButtons.push_back(std::move(b));
}

}  // namespace tarv
