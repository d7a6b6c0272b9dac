/*
 * Looks up the menu look's sound entry by MenuSound value and plays it.
 */
#include "text/system_sound.h"

namespace tarv {

void PlayMenuSound(EngineState& state, MenuSound which) {
  PlaySystemSound(state, state.text.menuLook.sounds[static_cast<size_t>(which)]);
}

}  // namespace tarv
