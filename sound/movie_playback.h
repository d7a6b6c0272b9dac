// One movie being played: its decoder, the place and size it is shown at
// over the window picture, and the clock it follows.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"
#include "shell/platform/pixel_buffer.h"
#include "sound/movie_decoder.h"

namespace tarv {

class MoviePlayback {
 public:
  // Opens the file for showing in `area` (x, y, width, height); false when
  // it has no video that can be shown there.
  [[nodiscard]] bool Open(const std::string& path, const shell::Rect& area);
  // Shows the first frame and starts the clock.
  void Start(EngineState& state);
  // Shows the frame due now; true once the last frame has had its time.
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

  MovieDecoder decoder_;
  shell::Rect area_;
  shell::PixelBuffer frame_;
  uint32_t start_ = 0;
  uint32_t paused_at_ = 0;
};

}  // namespace tarv
