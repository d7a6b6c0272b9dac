// The state of one DrawTextLine call and the steps its parts share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "text/glyph_renderer.h"

namespace tarv {

enum class RubyPhase : uint8_t { Outside, Base, Reading };

// What the caller of a step does next.
enum class Flow : uint8_t {
  Continue,  // go on with the chunk
  Stop       // leave the rest of the chunk undrawn
};

struct LineRun {
  explicit LineRun(EngineState& s) : state(s) {}
  EngineState& state;
  std::string text;   // the chunk, followed by zero bytes for safe look-ahead
  size_t length = 0;  // bytes of the chunk
  size_t pos = 0;
  int32_t penX = 0, penY = 0;
  bool restImmediate = false;  // a click arrived: no more delays in this chunk
  bool instant = false;        // no per-character presentation
  bool pageEnded = false;
  bool noClickstrNext = false;
  int32_t characters = 0;  // of the chunk, for auto mode

  bool rubyActive = false;
  int32_t rubyWidth = 0, rubyHeight = 0;
  RubyPhase ruby = RubyPhase::Outside;
  int32_t rubyStartX = 0, rubyStartY = 0;
  int32_t rubyExcess = 0, rubyBaseLength = 0;
  size_t rubyOpen = 0;  // position of the group's "("
  size_t rubyReadingStart = 0;

  bool inButton = false;
  TextButton button;

  RgbColour colour;
  SizedFont* font = nullptr;

  unsigned char At(size_t p) const {
    return p < text.size() ? static_cast<unsigned char>(text[p]) : 0;
  }
};

// origin + index * advance, kept within 32 bits for any script values.
inline int32_t CellPosition(int32_t origin, int64_t index, int32_t advance) {
  int64_t v = origin + index * advance;
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Milliseconds per character now: the window's speed, or with -1 the speed
// chosen from the menu.
inline int32_t CurrentTextSpeed(const TextState& t) {
  if (t.window.speed != -1) return t.window.speed;
  size_t index = t.speedIndex >= 0 && t.speedIndex < 3 ? static_cast<size_t>(t.speedIndex) : 1;
  return t.defaultSpeeds[index];
}

// Pen position of the cursor cell, as every chunk starts.
void PlacePen(LineRun& run);
// Pen after an automatic wrap onto a new line.
void PlacePenAfterWrap(LineRun& run);
void MakeLineFont(LineRun& run);

// The inline controls.
void RunBangControl(LineRun& run);
void RunColourControl(LineRun& run);
void RunColourSlotControl(LineRun& run);
void RunAssignmentBlock(LineRun& run);
void OpenTextButton(LineRun& run);
void CloseTextButton(LineRun& run);
void OpenRubyGroup(LineRun& run);
void RubySlash(LineRun& run);
void CloseRubyGroup(LineRun& run);
// Draws a ruby reading (Shift-JIS) above (vertical: beside) the base.
void DrawRuby(LineRun& run, const std::string& reading);

// Waits inside the chunk (the caller has stepped over the wait byte, if any).
Flow RunClickWaitControl(LineRun& run);
Flow RunPageEndControl(LineRun& run);

// Kinsoku: how many of the coming characters must move to the next line
// together with the next one; `wait_first` tells whether "@" or "\" comes
// before any character.
struct LookAhead {
  std::vector<uint16_t> characters;  // byte pairs, first byte high
  bool waitFirst = false;
};
LookAhead ScanAhead(const LineRun& run, size_t from);
int32_t KinsokuCount(const TextState& text, const LookAhead& ahead);
// The coming characters of plain text (no controls), at most 128 bytes.
LookAhead ScanPlainText(std::string_view rest);
bool InCharacterSet(const std::string& set, uint16_t character);

// Automatic line break, with the indent.
void WrapLine(EngineState& state);

}  // namespace tarv
