/*
 * Reads command arguments at the script position and steps over what it accepts. Range and syntax
 * errors end in ScriptError, which does not return, so callers can use the results unchecked.
 */
#include "graphics/scene_arguments.h"

#include <algorithm>
#include <string>

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "graphics/scene_background.h"

namespace tarv {

bool CommaFollows(EngineState& state) {
  // The blanks stay skipped even when no comma follows.
  SkipBlanks(state);
  return PeekByte(state) == ',';
}

bool ReadOptionalNumber(EngineState& state, int32_t& out) {
  if (!CommaFollows(state)) return false;
  ExpectComma(state);
  out = EvaluateExpression(state);
  return true;
}

int32_t ReadSpriteNumber(EngineState& state) {
  int32_t n = EvaluateExpression(state);
  if (n < 0 || n >= kSpriteCount) ReportUndefinedSprite(state, n);
  return n;
}

int32_t& ReadNumericTarget(EngineState& state, std::string_view error_utf8) {
  SkipBlanks(state);
  if (PeekByte(state) != '%') ScriptError(state, "構文エラー", error_utf8);
  ++state.script.position;
  int32_t n = ReadVariableNumber(state);
  SkipBlanks(state);
  // The mask wraps the number into 0 .. 4095, so 4096 selects variable 0 and -1 selects 4095.
  return state.values.numVars[static_cast<size_t>(n) & 4095];
}

uint32_t ReadColourArgument(EngineState& state) {
  SkipBlanks(state);
  ReadColour(state);  // reports a malformed colour
  const std::string& text = state.script.buffer.text;
  // The colour is parsed again from the position, so ReadColour has to leave it on the "#". The
  // minimum keeps the view inside the script text near its end.
  const size_t length = std::min<size_t>(7, text.size() - state.script.position);
  std::optional<uint32_t> rgb = BackgroundColourOf(std::string_view(ScriptAt(state), length));
  state.script.position += static_cast<int32_t>(length);
  SkipBlanks(state);
  return rgb.value_or(0);
}

void ReportUndefinedSprite(EngineState& state, int32_t sprite) {
  ScriptError(state, "エラー", "定義されていないスプライト%dを使おうとしました。",
              std::to_string(sprite));
}

}  // namespace tarv
