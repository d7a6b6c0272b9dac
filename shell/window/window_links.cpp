// The window menu's links into the text display's state, and the sound
// switches, kept in WindowState::sound until the sound subsystem holds them.
#include "shell/window/window_links.h"

#include "sound/sound.h"

namespace tarv {

int32_t TextSpeedIndex(const EngineState& state) {
  return state.text.speedIndex;
}

// Stores the index unchecked; PostCheckMarkCommands posts a speed command only for 0 to 2.
void SetTextSpeedIndex(EngineState& state, int32_t index) {
  state.text.speedIndex = index;
}

bool PageAtATime(const EngineState& state) {
  return state.text.pageAtATime != 0;
}

void SetPageAtATime(EngineState& state, bool on) {
  state.text.pageAtATime = on ? 1 : 0;
}

bool SoundEnabled(const EngineState& state) {
  return state.window.sound.soundEnabled != 0;
}

void SetSoundEnabled(EngineState& state, bool on) {
  state.window.sound.soundEnabled = on ? 1 : 0;
}

bool CdAudioOn(const EngineState& state) {
  return state.window.sound.cdAudioOn != 0;
}

void SetCdAudioOn(EngineState& state, bool on) {
  // The old state is read before it is overwritten, so the CD is switched only on a real change.
  // PostCheckMarkCommands sends the present setting again just to restore check marks, and that
  // must not restart a track.
  bool was = state.window.sound.cdAudioOn != 0;
  state.window.sound.cdAudioOn = on ? 1 : 0;
  if (was != on) SwitchCdAudio(state, on);
}

void UseTextSpeedDialogValues(EngineState& state) {
  state.text.speedMenuCustomised = 1;
}

bool EnglishDialogs(const EngineState& state) {
  return state.text.englishDialog != 0;
}

std::string DefaultFaceName(const EngineState& state) {
  return state.text.window.defaultFaceName;
}

void SetNextFaceName(EngineState& state, const std::string& face) {
  // The current faceName is left alone.
  state.text.window.nextFaceName = face;
}

// Sets both faces, so that a font chosen earlier doesn't return through nextFaceName.
void UseDefaultFaceNow(EngineState& state) {
  TextWindow& w = state.text.window;
  w.faceName = w.defaultFaceName;
  w.nextFaceName = w.defaultFaceName;
}

}  // namespace tarv
