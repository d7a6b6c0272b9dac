// State of the graphics subsystem: screen surfaces, layers, effects, and the
// picture loader's switches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/effect_state.h"
#include "graphics/overlay_state.h"
#include "graphics/scene_state.h"
#include "graphics/surface.h"

namespace tarv {

struct GraphicsState {
  static constexpr size_t kMaxImagePlugins = 50;

  // Copied into a surface's mode at the start of every load (transmode).
  int32_t defaultTransMode = 0;
  // A failed load retries with the extension made a JPEG one; the messages
  // for missing files and failed loads are left out (jpegmode).
  bool jpegMode = false;
  // No messages for missing or unopenable picture and sound files (noloaderror).
  bool noLoadError = false;
  // While the reset loads the default cursors: a missing picture becomes a
  // blank 2x2 one, without a message.
  bool startupBlankOnMissing = false;
  // Archived JPEGs are decoded from memory until that fails once; then
  // through a temporary file for the rest of the run.
  bool jpegInMemory = true;
  // spi registrations: "library|extension", in registration order.
  std::vector<std::string> imagePlugins;

  SceneState scene;
  EffectState effects;
  OverlayState overlays;
};

}  // namespace tarv
