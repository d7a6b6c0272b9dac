// The background layer: a colour or a picture, kept with the text that made it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// The background tag after bgcpy: the pixels were copied from the screen
// and are kept (a save stores them beside the slot), not loaded from a file.
inline constexpr std::string_view kCopiedBackgroundTag = "*bgcpy";

// "#rrggbb", "black" or "white" as 0xRRGGBB; nothing for any other text.
std::optional<uint32_t> BackgroundColourOf(std::string_view text);
// Makes the background from a colour text or an image tag (pictures whose
// size is not the screen's are centred on black) and remembers the text;
// the copied-background tag keeps the pixels the background holds.
void ApplyBackground(EngineState& state, const std::string& text);

}  // namespace tarv
