/*
 * Ties the decoder to the platform clock, the video picture and a sound stream. Start sets the
 * clock's zero; each Step shows the frame due by then and feeds the sound decoded along the way.
 */
#include "sound/movie_playback.h"

#include "shell/platform/platform.h"
#include "sound/pcm_clip.h"

namespace tarv {

bool MoviePlayback::Open(const std::string& path, const shell::Rect& area, bool with_sound) {
  area_ = area;
  if (area.Empty()) return false;
  return decoder_.Open(path, with_sound ? static_cast<int>(sound::kMixRate) : 0);
}

void MoviePlayback::FeedSound() {
  std::vector<float>* pcm = decoder_.Audio();
  if (!pcm) return;
  if (!sound_) {
    // Without a stream the samples are dropped, or they would pile up.
    pcm->clear();
    return;
  }
  const size_t frames = pcm->size() / 2;
  if (sound_written_ < frames) {
    sound_written_ += sound_->Write(pcm->data() + sound_written_ * 2, frames - sound_written_);
  }
  if (sound_written_ == frames) {
    pcm->clear();
    sound_written_ = 0;
    // A looping movie leaves the stream open, as the next round writes into it.
    if (decoder_.Ended() && !looping_ && !sound_finished_) {
      sound_->Finish();
      sound_finished_ = true;
    }
  } else if (sound_written_ > 1 << 16) {
    // Keep what is still to be written at the front.
    pcm->erase(pcm->begin(), pcm->begin() + static_cast<ptrdiff_t>(sound_written_ * 2));
    sound_written_ = 0;
  }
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
  // Unsigned 32-bit subtraction survives a clock wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
  const int64_t elapsed = static_cast<uint32_t>(state.platform->Now() - start_);
  if (decoder_.AdvanceTo(elapsed)) ShowCurrent(state);
  FeedSound();
  // The last frame keeps its time on screen.
  const bool pictures_over = decoder_.Ended() && elapsed >= decoder_.CurrentEndMs();
  return pictures_over && (!sound_ || sound_->Drained());
}

bool MoviePlayback::Restart(EngineState& state) {
  // The sound plays on into the next round.
  sound_written_ = 0;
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
  // Started at 1000, paused at 3000, resumed at 8000: start_ becomes 6000 and elapsed time is
  // still 2000.
  start_ += state.platform->Now() - paused_at_;
  ShowCurrent(state);
}

}  // namespace tarv
