// The text and number input dialog ("文字列入力" / "数値入力") and its checks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Input results are at most this many bytes.
inline constexpr size_t kInputResultBytes = 255;

struct InputRequest {
  std::string prompt;       // Shift-JIS
  std::string defaultText;  // empty: the close box does nothing
  int32_t limit = 0;        // bytes; kNumericInput for a number
  bool fullWidthOnly = false;
  // Dialog width and height, edit width and height, in points.
  std::optional<std::array<int32_t, 4>> sizes;
};
inline constexpr int32_t kNumericInput = -1;

// The message (UTF-8) a check refuses `text` with, or null when it passes.
const char* CheckInputText(std::string_view sjis, int32_t limit, bool full_width_only);
// Any byte at an even position that is not a lead byte: a single-byte character.
bool HasSingleByteCharacter(std::string_view sjis);
// A decimal number with an optional leading minus; empty is 0; 32-bit
// wrap-around as every number of the engine.
int32_t InputNumberValue(std::string_view text);

// Shows the input dialog until it is answered; returns the text entered.
std::string RunInputDialog(EngineState& state, const InputRequest& request);

}  // namespace tarv
