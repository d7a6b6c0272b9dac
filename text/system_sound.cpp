#include "text/system_sound.h"

namespace tarv {

void PlaySystemSound(EngineState& /*state*/, std::string_view file) {
  if (file.empty()) return;
  // Seam: the file is played on the sound-effect channel once sound exists.
}

void PlayMenuSound(EngineState& state, MenuSound which) {
  PlaySystemSound(state, state.text.menuLook.sounds[static_cast<size_t>(which)]);
}

}  // namespace tarv
