// One movie being played: its decoder, the place and size it is shown at
// over the window picture, and the clock it follows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine_state.h"
#include "shell/platform/pixel_buffer.h"
#include "sound/audio_stream.h"
#include "sound/movie_decoder.h"

namespace tarv {

class MoviePlayback {
 public:
  // Opens the file for showing in `area` (x, y, width, height), with its
  // sound at the mixer's rate when `with_sound`; false when it has no video
  // that can be shown there.
  [[nodiscard]] bool Open(const std::string& path, const shell::Rect& area, bool with_sound);
  // The movie has sound that can be decoded.
  bool HasSound() const { return decoder_.HasAudio(); }
  // Its sound goes to the mixer.
  bool HasSoundStream() const { return sound_ != nullptr; }
  // Where the sound goes from now on (nothing: it is dropped). A looping
  // movie's sound stream is never ended.
  void SetSound(std::shared_ptr<sound::AudioStream> stream, bool looping) {
    sound_ = std::move(stream);
    looping_ = looping;
  }
  // Shows the first frame and starts the clock.
  void Start(EngineState& state);
  // Shows the frame due now and hands the mixer the sound decoded so far;
  // true once the last frame's time is over and the sound has played out.
  bool Step(EngineState& state);
  // Back to the first frame with the clock restarted; false when the file
  // cannot be read again.
  bool Restart(EngineState& state);
  // Takes the frame off the window.
  void Hide(EngineState& state);
  // Hides the frame and stops the clock; Resume shows it again and lets the
  // clock go on from where it stopped.
  void Pause(EngineState& state);
  void Resume(EngineState& state);

 private:
  void ShowCurrent(EngineState& state);
  // Writes what fits of the decoded sound; ends the stream after the last.
  void FeedSound();

  MovieDecoder decoder_;
  shell::Rect area_;
  shell::PixelBuffer frame_;
  uint32_t start_ = 0;
  uint32_t paused_at_ = 0;
  std::shared_ptr<sound::AudioStream> sound_;
  size_t sound_written_ = 0;  // frames of the decoder's sound already written
  bool sound_finished_ = false;
  bool looping_ = false;
};

}  // namespace tarv
