// The font atlas the in-window ImGui layers (the menu bar, message boxes)
// build from a face that covers Japanese; imgui_render.h draws their output.
#pragma once

#include <SDL.h>

struct ImGuiContext;

#include <cstdint>
#include <string>
#include <vector>

namespace tarv::shell {

// A face for the layers' texts: the file and face index found once through
// fontconfig (empty file: ImGui's own face, which lacks Japanese).
struct ImGuiFace {
  std::string file;
  int index = 0;
};
const ImGuiFace& JapaneseImGuiFace();

// Rebuilds the current ImGui context's font atlas at `pixels` for the
// characters of `text` (plus Latin), uploads it as a texture (replacing
// `texture`) and returns it. `ranges` keeps the glyph ranges alive.
SDL_Texture* BuildImGuiFont(SDL_Renderer* renderer, SDL_Texture* texture, float pixels,
                            const std::string& text, std::vector<uint16_t>& ranges);
// A new ImGui context for one in-window layer, made current: no settings or
// log files, vertex offsets drawn by our renderer, `flags` as its config.
ImGuiContext* CreateLayerContext(int flags);

// The same for glyph ranges already built (kept alive by the caller), with
// `oversample` horizontal oversampling of the Japanese face.
SDL_Texture* BuildImGuiFontForRanges(SDL_Renderer* renderer, SDL_Texture* texture, float pixels,
                                     const std::vector<uint16_t>& ranges, int oversample);

}  // namespace tarv::shell
