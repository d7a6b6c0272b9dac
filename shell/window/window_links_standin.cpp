// The window menu's links while the text display and sound keep no such
// settings of their own: the values live in WindowState::linked.
#include "shell/platform/encoding.h"
#include "shell/window/window_links.h"

namespace tarv {

int32_t TextSpeedIndex(const EngineState& state) {
  return state.window.linked.textSpeedIndex;
}

void SetTextSpeedIndex(EngineState& state, int32_t index) {
  state.window.linked.textSpeedIndex = index;
}

bool PageAtATime(const EngineState& state) {
  return state.window.linked.pageAtATime != 0;
}

void SetPageAtATime(EngineState& state, bool on) {
  state.window.linked.pageAtATime = on ? 1 : 0;
}

bool SoundEnabled(const EngineState& state) {
  return state.window.linked.soundEnabled != 0;
}

void SetSoundEnabled(EngineState& state, bool on) {
  state.window.linked.soundEnabled = on ? 1 : 0;
}

bool CdAudioOn(const EngineState& state) {
  return state.window.linked.cdAudioOn != 0;
}

void SetCdAudioOn(EngineState& state, bool on) {
  // Seam: switching on replays a set track with its loop flag; switching
  // off stops and closes the CD device.
  state.window.linked.cdAudioOn = on ? 1 : 0;
}

void UseTextSpeedDialogValues(EngineState& state) {
  state.window.linked.speedDialogValues = 1;
}

bool EnglishDialogs(const EngineState& state) {
  return state.window.linked.englishDialogs != 0;
}

std::string DefaultFaceName(const EngineState& state) {
  const std::string& face = state.window.linked.defaultFace;
  return face.empty() ? shell::Sjis("ＭＳ ゴシック") : face;
}

void SetNextFaceName(EngineState& state, const std::string& face) {
  state.window.linked.nextFace = face;
}

void UseDefaultFaceNow(EngineState& state) {
  WindowLinkedSettings& l = state.window.linked;
  l.face = DefaultFaceName(state);
  l.nextFace = l.face;
}

}  // namespace tarv
