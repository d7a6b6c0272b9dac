// The picture loader's switches: jpegmode, noloaderror, spi, transmode.
#include <string>

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "graphics/graphics_command_families.h"

namespace tarv {
namespace {

// Only switches the mode on; no command in this table switches it off again.
void CommandJpegmode(EngineState& state) {
  state.graphics.jpegMode = true;
}

void CommandNoloaderror(EngineState& state) {
  state.graphics.noLoadError = true;
}

// spi "library|extension": registers an image plug-in.
void CommandSpi(EngineState& state) {
  std::string registration;
  ReadStringExpression(state, registration);
  // With 50 entries stored, the next registration raises the script error. Duplicates are not
  // filtered and count towards the limit.
  if (state.graphics.imagePlugins.size() >= GraphicsState::kMaxImagePlugins) {
    ScriptError(state, "エラー", "SPI設定が多すぎます。");
  }
  state.graphics.imagePlugins.push_back(std::move(registration));
}

// transmode leftup|copy|alpha: the mode of tags that give none.
void CommandTransmode(EngineState& state) {
  Token word;
  ReadToken(state, word);
  // Only changes the default, which each load copies into its surface, so pictures already loaded
  // keep their mode. An unknown word leaves the current default in place.
  if (word.View() == "leftup") {
    state.graphics.defaultTransMode = kModeLeftUp;
  } else if (word.View() == "copy") {
    state.graphics.defaultTransMode = kModeCopy;
  } else if (word.View() == "alpha") {
    state.graphics.defaultTransMode = kModeAlpha;
  }
}

// Needs static storage, because ImageCommands returns a span over it rather than a copy.
constexpr CommandBinding kImageCommands[] = {
    {"jpegmode", CommandJpegmode},
    {"noloaderror", CommandNoloaderror},
    {"spi", CommandSpi},
    {"transmode", CommandTransmode},
};

}  // namespace

std::span<const CommandBinding> ImageCommands() {
  return kImageCommands;
}

}  // namespace tarv
