#include "sound/movie_playback.h"

#include "shell/platform/platform.h"

namespace tarv {

bool MoviePlayback::Open(const std::string& path, const shell::Rect& area) {
  area_ = area;
  if (area.Empty()) return false;
  return decoder_.Open(path);
}

void MoviePlayback::ShowCurrent(EngineState& state) {
  if (decoder_.Render(frame_, area_.right - area_.left, area_.bottom - area_.top)) {
    state.platform->ShowVideoFrame(frame_, area_);
  }
}

void MoviePlayback::Start(EngineState& state) {
  start_ = state.platform->Now();
  ShowCurrent(state);
}

bool MoviePlayback::Step(EngineState& state) {
  const int64_t elapsed = static_cast<uint32_t>(state.platform->Now() - start_);
  if (decoder_.AdvanceTo(elapsed)) ShowCurrent(state);
  return decoder_.Ended();
}

bool MoviePlayback::Restart(EngineState& state) {
  if (!decoder_.Rewind()) return false;
  Start(state);
  return true;
}

void MoviePlayback::Hide(EngineState& state) {
  state.platform->HideVideo();
}

void MoviePlayback::Pause(EngineState& state) {
  paused_at_ = state.platform->Now();
  Hide(state);
}

void MoviePlayback::Resume(EngineState& state) {
  start_ += state.platform->Now() - paused_at_;
  ShowCurrent(state);
}

}  // namespace tarv
